#!/usr/bin/env python3
"""Turns what cairo's SVG surface recorded of a picture into an SVG source an artist can open.

    clean_svg.py PALETTE RAW_SVG OUT_SVG
    clean_svg.py --prune PALETTE     (drops the colours no source under the palette's folder uses)

RAW_SVG is written by `artgen --record DIR`, next to RAW.parts, the names of the parts the drawing
code marked in the order it drew them. The source keeps cairo's shapes, gradients and clips and
becomes: one named group a part (the recorder's one-pixel marks show where a part begins), every
plain colour a class of the palette (new colours are added to PALETTE under a name of their hue),
short numbers, pixel sizes and a link to the palette for drawing programs. A recording that holds
pixels (an <image>) is refused: its cut-outs have to be said as masks or clip paths first.
"""
import colorsys
import os
import re
import sys
import xml.etree.ElementTree as ET

SVG = "http://www.w3.org/2000/svg"
XLINK = "http://www.w3.org/1999/xlink"
ET.register_namespace("", SVG)
ET.register_namespace("xlink", XLINK)

RGB = re.compile(r"rgb\(([-\d.]+)%,([-\d.]+)%,([-\d.]+)%\)")
NUMBER = re.compile(r"-?\d+\.\d+")
MARK_BLUE = 0x7B

# Hue names for new palette colours: the nearest of these names a colour, numbered within its name.
HUES = {
    "white": 0xFFFFFF, "cream": 0xFFF4D6, "lemon": 0xFFF2A0, "yellow": 0xFFD93D, "gold": 0xE0A030,
    "orange": 0xFF9F40, "peach": 0xFFC8A8, "coral": 0xFF7F6A, "red": 0xE8404A, "rose": 0xFF5A7A,
    "pink": 0xFF9FC8, "blossom": 0xFFD6EA, "magenta": 0xE040A0, "plum": 0x7A2A6A, "purple": 0x9A5AD0,
    "violet": 0xB07CFF, "lavender": 0xD8C8FF, "indigo": 0x5A4ABF, "blue": 0x4AA3FF, "sky": 0xBFE6FF,
    "aqua": 0x8FE0D6, "teal": 0x2EC4B6, "mint": 0xC8F0D8, "green": 0x4FC77A, "leaf": 0x8FD14F,
    "olive": 0x8A8A3A, "brown": 0x8A5A2A, "tan": 0xDCAE84, "grey": 0xA0A0B0, "slate": 0x5A5A70,
    "ink": 0x3A2A4A, "black": 0x000000,
}


def hex_of(m):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(float(v) * 2.55))) for v in m.groups())


def hue_name(hexcolour):
    v = int(hexcolour[1:], 16)
    r, g, b = (v >> 16) / 255, ((v >> 8) & 255) / 255, (v & 255) / 255

    def dist(ref):
        rr, gg, bb = (ref >> 16) / 255, ((ref >> 8) & 255) / 255, (ref & 255) / 255
        h1, l1, s1 = colorsys.rgb_to_hls(r, g, b)
        h2, l2, s2 = colorsys.rgb_to_hls(rr, gg, bb)
        dh = min(abs(h1 - h2), 1 - abs(h1 - h2)) * min(s1, s2)
        return 4 * dh * dh + (l1 - l2) ** 2 + 0.5 * (s1 - s2) ** 2

    return min(HUES, key=lambda n: dist(HUES[n]))


class Palette:
    LINE = re.compile(r"^\.([a-z]+-\d+)\s*\{\s*color:\s*(#[0-9a-f]{6});\s*\}")

    def __init__(self, path):
        self.path = path
        self.header = []
        self.names = {}  # hex -> class
        self.order = []
        if os.path.exists(path):
            for line in open(path):
                m = self.LINE.match(line.strip())
                if m:
                    self.names[m.group(2)] = m.group(1)
                    self.order.append((m.group(1), m.group(2)))
                elif not self.order:
                    self.header.append(line.rstrip("\n"))

    def name(self, hexcolour):
        if hexcolour not in self.names:
            base = hue_name(hexcolour)
            used = {n for n, _ in self.order}
            k = 1
            while f"{base}-{k}" in used:
                k += 1
            self.names[hexcolour] = f"{base}-{k}"
            self.order.append((f"{base}-{k}", hexcolour))
        return self.names[hexcolour]

    def save(self):
        header = self.header or [
            "/* The colours of every picture drawn from an SVG source under art/. A shape takes its colour",
            "   from its class (class=\"rose-1\" with fill=\"currentColor\"), so changing a line here changes",
            "   that colour in every picture that uses it. */",
        ]
        with open(self.path, "w") as f:
            f.write("\n".join(header) + "\n")
            for n, h in sorted(self.order, key=lambda p: (re.sub(r"-\d+$", "", p[0]), int(p[0].rsplit("-", 1)[1]))):
                f.write(f".{n} {{ color: {h}; }}\n")


def short(text, digits=3):
    def fmt(m):
        s = f"{float(m.group(0)):.{digits}f}".rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return NUMBER.sub(fmt, text)


DEFAULTS = {"fill-rule": "nonzero", "fill-opacity": "1", "stroke-opacity": "1", "stop-opacity": "1",
            "stroke-dasharray": "none"}


def tidy(el, palette, where):
    """Style to attributes, colours to palette classes, numbers shortened."""
    style = el.attrib.pop("style", "")
    props = {}
    for item in style.split(";"):
        if ":" in item:
            k, v = item.split(":", 1)
            props[k.strip()] = v.strip()
    colour = None
    for key in ("fill", "stroke", "stop-color"):
        v = props.get(key)
        m = RGB.fullmatch(v) if v else None
        if m:
            if colour is not None and hex_of(m) != colour:
                sys.exit(f"clean_svg: {where}: a shape with two plain colours left unsplit")
            colour = hex_of(m)
            props[key] = "currentColor"
    if colour:
        el.set("class", palette.name(colour))
    for k, v in props.items():
        if DEFAULTS.get(k) == v:
            continue
        el.set(k, short(v, 4))
    for k in ("d", "x", "y", "x1", "y1", "x2", "y2", "cx", "cy", "fx", "fy", "r", "width", "height"):
        if k in el.attrib:
            el.set(k, short(el.get(k)))
    if "transform" in el.attrib:
        el.set("transform", short(el.get("transform"), 5))


def split_two_colours(root):
    """cairo writes a filled and outlined shape as one element; with a plain colour for each, it
    becomes the fill and, over it, the outline, so that each takes one palette class."""
    for parent in root.iter():
        for i, child in reversed(list(enumerate(parent))):
            style = child.get("style", "")
            fill = re.search(r"(?:^|;)\s*fill:(rgb\([^)]*\))", style)
            stroke = re.search(r"(?:^|;)\s*stroke:(rgb\([^)]*\))", style)
            if not fill or not stroke or fill.group(1) == stroke.group(1):
                continue
            props = [p for p in style.split(";") if ":" in p]
            fill_props = [p for p in props if not p.strip().startswith("stroke")] + ["stroke:none"]
            line_props = [p for p in props if not p.strip().startswith("fill") or p.strip().startswith("fill-rule")]
            line_props.append("fill:none")
            line = ET.Element(child.tag, dict(child.attrib))
            child.set("style", ";".join(fill_props))
            line.set("style", ";".join(line_props))
            parent.insert(i + 1, line)


def is_mark(el):
    if el.tag != f"{{{SVG}}}path":
        return None
    m = RGB.search(el.get("style", ""))
    d = " ".join(el.get("d", "").split())
    if not m or not d.startswith("M 0 0 L 1 0 L 1 1 L 0 1 Z"):
        return None
    r, g, b = (max(0, min(255, round(float(v) * 2.55))) for v in m.groups())
    return (r << 8 | g) if b == MARK_BLUE else None


def clean(palette_path, raw, out):
    palette = Palette(palette_path)
    parts_file = os.path.splitext(raw)[0] + ".parts"
    parts = open(parts_file).read().split("\n")[:-1] if os.path.exists(parts_file) else []
    tree = ET.parse(raw)
    root = tree.getroot()
    name = os.path.basename(out)
    for el in root.iter():
        if el.tag == f"{{{SVG}}}image":
            sys.exit(f"clean_svg: {raw}: holds pixels (an <image>); say its cut-outs as masks or clips")
    for k in ("width", "height"):
        root.set(k, root.get(k).replace("pt", ""))
    root.attrib.pop("version", None)
    marks = {}
    for el in root.iter():
        k = is_mark(el)
        if k is not None:
            marks[el] = k
    split_two_colours(root)
    for el in root.iter():
        tidy(el, palette, name)
    body = root.find(f"{{{SVG}}}g")
    body.attrib.pop("id", None)
    # Split the drawing into its parts at the recorder's marks.
    groups, current = [], None
    for child in list(body):
        k = marks.get(child)
        body.remove(child)
        if k is not None:
            current = ET.Element(f"{{{SVG}}}g", {"id": parts[k - 1] if 0 < k <= len(parts) else "part"})
            groups.append(current)
            continue
        if current is None:
            current = ET.Element(f"{{{SVG}}}g", {"id": "shape"})
            groups.append(current)
        current.append(child)
    # a part that drew nothing leaves no group; the same part drawn twice in a row is one group;
    # ids stay unique ("cloud", "cloud-2")
    kept = []
    for g in groups:
        if not len(g):
            continue
        if kept and kept[-1].get("id") == g.get("id"):
            kept[-1].extend(list(g))
            continue
        kept.append(g)
    taken = set()
    for g in kept:
        part = g.get("id")
        pid, n = part, 2
        while pid in taken:
            pid, n = f"{part}-{n}", n + 1
        taken.add(pid)
        g.set("id", pid)
        body.append(g)
    # what cairo drew through a group it keeps under "surfaceN" in the definitions: named for the part
    href = f"{{{XLINK}}}href"
    by_id = {el.get("id"): el for el in root.iter() if el.get("id")}
    for g in kept:
        for k, use in enumerate(u for u in g.iter() if u.tag == f"{{{SVG}}}use" and u.get(href, "").startswith("#surface")):
            target = by_id.get(use.get(href)[1:])
            if target is not None:
                new = f"{g.get('id')}-drawing" + (f"-{k + 1}" if k else "")
                target.set("id", new)
                use.set(href, "#" + new)
    # marks drawn inside groups or clips carry no part; drop them wherever they are
    for parent in root.iter():
        for child in list(parent):
            if child in marks:
                parent.remove(child)
    ET.indent(tree, "  ")
    text = ET.tostring(root, encoding="unicode")
    rel = os.path.relpath(palette_path, os.path.dirname(out))
    with open(out, "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write(f'<?xml-stylesheet type="text/css" href="{rel}"?>\n')
        f.write(with_palette_import(text, rel) + "\n")
    palette.save()


def with_palette_import(text, rel):
    """The palette imported from inside the picture too: Inkscape reads no xml-stylesheet line."""
    return re.sub(r"(<svg\b[^>]*>)", lambda m: m.group(1) + f'\n  <style>@import url("{rel}");</style>', text, count=1)


def prune(palette_path):
    palette = Palette(palette_path)
    used = set()
    for folder, _, files in os.walk(os.path.dirname(os.path.abspath(palette_path))):
        for f in files:
            if f.endswith(".svg"):
                for m in re.finditer(r'class="([^"]*)"', open(os.path.join(folder, f)).read()):
                    used.update(m.group(1).split())
    palette.order = [(n, h) for n, h in palette.order if n in used]
    palette.names = {h: n for n, h in palette.order}
    palette.save()


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--prune":
        prune(sys.argv[2])
    elif len(sys.argv) == 4:
        clean(*sys.argv[1:])
    else:
        sys.exit(__doc__)
