"""Reads a copyright file as Debian's machine-readable format defines it, strictly (a warning of
the reader is a fault too), and checks that every licence a Files paragraph names has its text,
either in that paragraph or in a License paragraph of its own, and that no License paragraph is
left unused.

    python3 copyright_check.py FILE
"""
import re
import sys
import warnings

from debian import copyright


def licence_names(synopsis):
    # "Expat or BSL-1.0", "SunPro and Expat"; "Apache-2.0 with LLVM exception" is one name.
    return set(re.split(r",?\s+(?:or|and)\s+", synopsis.strip()))


def main(path):
    warnings.simplefilter("error")
    with open(path, encoding="utf-8") as f:
        parsed = copyright.Copyright(f, strict=True)
    faults = []
    defined = {}
    for paragraph in parsed.all_license_paragraphs():
        name = paragraph.license.synopsis
        if name in defined:
            faults.append(f"the licence {name!r} is defined twice")
        if not paragraph.license.text.strip():
            faults.append(f"the License paragraph {name!r} has no text")
        defined[name] = 0
    files = list(parsed.all_files_paragraphs())
    if not files or files[0].files != ("*",):
        faults.append("the first Files paragraph is not the whole project's (Files: *)")
    for paragraph in files:
        if not paragraph.copyright or not paragraph.copyright.strip():
            faults.append(f"Files: {' '.join(paragraph.files)} has no Copyright")
        names = licence_names(paragraph.license.synopsis)
        if paragraph.license.text.strip():
            continue  # its own text
        for name in names:
            if name in defined:
                defined[name] += 1
            else:
                faults.append(f"Files: {' '.join(paragraph.files)} names {name!r}, which has no text")
    faults += [f"the License paragraph {name!r} covers no file" for name, uses in defined.items() if not uses]
    for fault in faults:
        print(f"{path}: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
