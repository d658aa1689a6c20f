// The full-length dress-up girl: her body, eyes and the make-up she brings from the make-up level.
//
// The make-up layers repeat the make-up level's looks in small. The make-up panel shows item k in
// itemColour(k), and the level turns item k into the picture numbered k - 1, so the picture numbered
// m here is painted in itemColour(m + 1): what a child picked in the make-up panel is what the girl
// still wears when she comes to dress up. The eye whites, eyeballs and the holes in the body all use
// the same eye opening, so the eyes show through the face exactly where the lids are.
#include <cmath>

#include "dressup_common.hpp"

namespace art {
namespace dress {
namespace {

const Rgb kLiner = hex(0x2a1a22);
const Rgb kWhite = hex(0xffffff);
const Rgb kGold = hex(0xf4c542);

// Where the scene places each picture of the figure, and the size of box cropped around it.
struct Place {
    double x, y;
    int w, h;
};
constexpr Place kBody{376.01, 501.02, 320, 940};
constexpr Place kEyeWhite{390.99, 854.44, 124, 48};
constexpr Place kEyeball{390.99, 854.44, 124, 48};
constexpr Place kEyeShadow{390.99, 857.43, 136, 60};
constexpr Place kEyeliner{391.99, 854.44, 136, 52};
constexpr Place kBlush{392.98, 830.48, 164, 48};
constexpr Place kEyelash{389.99, 856.43, 150, 68};
constexpr Place kLips{391.99, 820.49, 60, 36};
constexpr Place kEarrings{389.99, 818.5, 196, 80};
constexpr Place kNecklace{392.98, 758.6, 130, 110};

void drawLayer(const std::string& name, const Place& p, const std::function<void(cairo_t*)>& draw) {
    layer(name, p.w, p.h, p.x, p.y, draw);
}

// Point at parameter t (0 inner corner, 1 outer corner) on the upper lid of the eye at ex, and
// the outward normal there.
void lidPoint(double ex, double t, double& x, double& y, double& nx, double& ny) {
    double w = kEyeHalfW, y0 = kEyeY - 1;
    double px[4] = {ex - w, ex - w + 1, ex + w - 1, ex + w};
    double py[4] = {y0, y0 + 16, y0 + 16, y0};
    double u = 1 - t;
    x = u * u * u * px[0] + 3 * u * u * t * px[1] + 3 * u * t * t * px[2] + t * t * t * px[3];
    y = u * u * u * py[0] + 3 * u * u * t * py[1] + 3 * u * t * t * py[2] + t * t * t * py[3];
    double dx = 3 * u * u * (px[1] - px[0]) + 6 * u * t * (px[2] - px[1]) + 3 * t * t * (px[3] - px[2]);
    double dy = 3 * u * u * (py[1] - py[0]) + 6 * u * t * (py[2] - py[1]) + 3 * t * t * (py[3] - py[2]);
    double len = std::sqrt(dx * dx + dy * dy);
    nx = -dy / len;
    ny = dx / len;
}

// ---------------------------------------------------------------- body

void armPath(cairo_t* cr) {
    cairo_move_to(cr, kCx + 46, 746);
    cairo_curve_to(cr, kCx + 66, 747, kCx + 72, 700, kCx + 80, 655);
    cairo_curve_to(cr, kCx + 86, 620, kCx + 95, 595, kCx + 104, 572);
    cairo_line_to(cr, kCx + 90, 566);
    cairo_curve_to(cr, kCx + 82, 592, kCx + 72, 620, kCx + 66, 655);
    cairo_curve_to(cr, kCx + 60, 690, kCx + 56, 705, kCx + 44, 712);
    cairo_close_path(cr);
}

void handPath(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, kCx + kHandDx, kHandY);
    cairo_rotate(cr, 0.35);
    ellipse(cr, 0, 0, 10, 13.5);
    ellipse(cr, -7, 6, 4, 6);
    cairo_restore(cr);
}

void legPath(cairo_t* cr) {
    cairo_move_to(cr, kCx + 2, 480);
    cairo_line_to(cr, kCx + 47, 530);
    cairo_curve_to(cr, kCx + 48, 450, kCx + 40, 390, kCx + 38, 340);
    cairo_curve_to(cr, kCx + 36, 280, kCx + 31, 220, kCx + 30, 170);
    cairo_line_to(cr, kCx + 13, 170);
    cairo_curve_to(cr, kCx + 12, 230, kCx + 7, 290, kCx + 8, 340);
    cairo_curve_to(cr, kCx + 9, 400, kCx + 4, 440, kCx + 2, 480);
    cairo_close_path(cr);
}

void footPath(cairo_t* cr) { ellipse(cr, kCx + 28, 143, 20, 11); }

void torsoPath(cairo_t* cr) {
    auto side = [cr](double s) {
        // from the neck down the shoulder, the side and the hip of one side
        cairo_curve_to(cr, kCx + s * 20, 756, kCx + s * 36, 750, kCx + s * kShoulderDx, 744);
        cairo_curve_to(cr, kCx + s * 64, 738, kCx + s * 58, 720, kCx + s * 52, 712);
        cairo_curve_to(cr, kCx + s * 46, 680, kCx + s * kWaistDx, 650, kCx + s * kWaistDx, kWaistY);
        cairo_curve_to(cr, kCx + s * kWaistDx, 590, kCx + s * 50, 560, kCx + s * kHipDx, kHipY);
        cairo_line_to(cr, kCx + s * 30, 470);
    };
    cairo_move_to(cr, kCx - kNeckHalfW, kNeckBase + 4);
    side(-1);
    cairo_line_to(cr, kCx + 30, 470);
    // back up the other side in reverse
    cairo_line_to(cr, kCx + kHipDx, kHipY);
    cairo_curve_to(cr, kCx + 50, 560, kCx + kWaistDx, 590, kCx + kWaistDx, kWaistY);
    cairo_curve_to(cr, kCx + kWaistDx, 650, kCx + 46, 680, kCx + 52, 712);
    cairo_curve_to(cr, kCx + 58, 720, kCx + 64, 738, kCx + kShoulderDx, 744);
    cairo_curve_to(cr, kCx + 36, 750, kCx + 20, 756, kCx + kNeckHalfW, kNeckBase + 4);
    cairo_close_path(cr);
}

void neckPath(cairo_t* cr) {
    cairo_rectangle(cr, kCx - kNeckHalfW, kNeckBase - 4, 2 * kNeckHalfW, kNeckTop - kNeckBase + 14);
}

template <class F>
std::function<void(cairo_t*)> mirrored(F f) {
    return [f](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, 2 * kCx, 0);
        cairo_scale(cr, -1, 1);
        f(cr);
        cairo_restore(cr);
    };
}

void drawBody(cairo_t* cr, int n) {
    const Girl& g = girl(n);
    Rgb line = outlineOf(g.skinShade);

    // Limbs and trunk as one outlined skin shape.
    blob(cr,
         {legPath, mirrored(legPath), footPath, mirrored(footPath), armPath, mirrored(armPath), handPath,
          mirrored(handPath), torsoPath, neckPath},
         g.skin, line, 1.8);

    // Soft shading: the inside of the legs and the shadow under the chin.
    cairo_new_path(cr);
    ellipse(cr, kCx, kNeckTop - 6, 15, 9);
    colour(cr, g.skinShade, 0.8);
    cairo_fill(cr);
    bothSides(cr, [&](cairo_t* c) {
        cairo_move_to(c, kCx + 11, 460);
        cairo_curve_to(c, kCx + 8, 400, kCx + 12, 300, kCx + 15, 180);
        strokeLine(c, g.skinShade, 4, 0.55);
        // knee
        cairo_move_to(c, kCx + 18, 345);
        cairo_curve_to(c, kCx + 22, 340, kCx + 28, 340, kCx + 32, 345);
        strokeLine(c, line, 1.3, 0.5);
    });

    // A plain slip under the dress, with a little bow.
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - 46, 712);
    cairo_curve_to(cr, kCx - 20, 716, kCx + 20, 716, kCx + 46, 712);
    cairo_curve_to(cr, kCx + 40, 680, kCx + 38, 650, kCx + 38, 620);
    cairo_curve_to(cr, kCx + 38, 590, kCx + 48, 560, kCx + 46, 520);
    cairo_line_to(cr, kCx + 44, 482);
    cairo_curve_to(cr, kCx + 20, 476, kCx - 20, 476, kCx - 44, 482);
    cairo_line_to(cr, kCx - 46, 520);
    cairo_curve_to(cr, kCx - 48, 560, kCx - 38, 590, kCx - 38, 620);
    cairo_curve_to(cr, kCx - 38, 650, kCx - 40, 680, kCx - 46, 712);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xfdf3f7), hex(0xd8c3cd), 1.5);

    // Ears, then the head over them.
    blob(cr,
         {[](cairo_t* c) { ellipse(c, kCx + kEarDx, kEarY, 10, 14); },
          [](cairo_t* c) { ellipse(c, kCx - kEarDx, kEarY, 10, 14); }},
         g.skin, line, 1.8);
    bothSides(cr, [&](cairo_t* c) {
        cairo_new_path(c);
        cairo_arc(c, kCx + kEarDx + 1, kEarY, 5, -1.2, 1.2);
        strokeLine(c, g.skinShade, 2);
    });
    cairo_new_path(cr);
    ellipse(cr, kCx, kHeadCy, kHeadRx, kHeadRy);
    fillOutlined(cr, g.skin, line, 2.2);

    // The eyes are holes: the eye whites and eyeballs lie behind the body.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cr);
    eyeOpening(cr, kCx + kEyeDx);
    eyeOpening(cr, kCx - kEyeDx);
    cairo_fill(cr);
    cairo_restore(cr);
    // a soft crease over each lid
    bothSides(cr, [&](cairo_t* c) {
        double ex = kCx + kEyeDx;
        cairo_move_to(c, ex - 12, kEyeY + 13);
        cairo_curve_to(c, ex - 5, kEyeY + 18, ex + 6, kEyeY + 18, ex + 13, kEyeY + 12);
        strokeLine(c, g.skinShade, 1.4, 0.9);
    });

    // Eyebrows: thin and straight for the first girl, arched for the second, bold for the third.
    double browW = n == 3 ? 3.8 : 3.0;
    double arch = n == 2 ? 7 : 4;
    bothSides(cr, [&](cairo_t* c) {
        double ex = kCx + kEyeDx;
        cairo_move_to(c, ex - 12, kEyeY + 24);
        cairo_curve_to(c, ex - 5, kEyeY + 24 + arch, ex + 6, kEyeY + 24 + arch, ex + 13, kEyeY + 22);
        strokeLine(c, g.hairShade, browW);
    });

    // Nose and cheeks.
    cairo_move_to(cr, kCx - 3.5, 838);
    cairo_curve_to(cr, kCx - 1.5, 834.5, kCx + 1.5, 834.5, kCx + 3.5, 838);
    strokeLine(cr, g.skinShade, 2.2);
    bothSides(cr, [&](cairo_t* c) {
        cairo_new_path(c);
        ellipse(c, kCx + kCheekDx, kCheekY, 11, 7);
        colour(c, g.cheek, 0.45);
        cairo_fill(c);
    });
    if (n == 2) {
        // freckles
        bothSides(cr, [&](cairo_t* c) {
            cairo_new_path(c);
            for (auto [dx, dy] : {std::pair{-6.0, 3.0}, {0.0, 5.0}, {5.0, 1.5}, {-1.0, -1.0}})
                circle(c, kCx + kCheekDx - 8 + dx, kCheekY + 6 + dy, 1.1);
            colour(c, g.hairShade, 0.6);
            cairo_fill(c);
        });
    }

    // Her own small smile.
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - 9, kMouthY + 2);
    cairo_curve_to(cr, kCx - 4, kMouthY + 3.5, kCx + 4, kMouthY + 3.5, kCx + 9, kMouthY + 2);
    cairo_curve_to(cr, kCx + 6, kMouthY - 7, kCx - 6, kMouthY - 7, kCx - 9, kMouthY + 2);
    cairo_close_path(cr);
    fillOutlined(cr, g.lips, darker(g.lips, 0.35), 1.4);
}

// ---------------------------------------------------------------- eyes

void drawEyeWhites(cairo_t* cr) {
    cairo_new_path(cr);
    eyeOpening(cr, kCx + kEyeDx, 2);
    eyeOpening(cr, kCx - kEyeDx, 2);
    fillVertical(cr, kEyeY - 12, kEyeY + 16, hex(0xf3eef6), kWhite, false);
}

// One pupil style per eyeball picture, so that the eyes differ in shape as well as in colour.
void pupil(cairo_t* cr, double x, double y, int style) {
    cairo_new_path(cr);
    switch (style) {
        case 2: heart(cr, x, y, 5.2); break;
        case 3: star(cr, x, y, 6, 2.6); break;
        case 5: flower(cr, x, y, 8, 5); break;
        case 6: ellipse(cr, x, y, 2.6, 6.5); break;
        case 8:
            cairo_move_to(cr, x, y + 6);
            cairo_line_to(cr, x + 4.5, y);
            cairo_line_to(cr, x, y - 6);
            cairo_line_to(cr, x - 4.5, y);
            cairo_close_path(cr);
            break;
        default: circle(cr, x, y, style == 1 ? 5.8 : 4.8); break;
    }
    colour(cr, hex(0x1d1320));
    cairo_fill(cr);
}

void drawEyeballs(cairo_t* cr, Rgb iris, int style) {
    bothSides(cr, [&](cairo_t* c) {
        double ex = kCx + kEyeDx, ey = kEyeY + 0.5;
        cairo_new_path(c);
        circle(c, ex, ey, 10.5);
        cairo_pattern_t* p = cairo_pattern_create_radial(ex, ey - 3, 1, ex, ey, 10.5);
        Rgb in = lighter(iris, 0.45), out = darker(iris, 0.2);
        cairo_pattern_add_color_stop_rgb(p, 0, in.r, in.g, in.b);
        cairo_pattern_add_color_stop_rgb(p, 1, out.r, out.g, out.b);
        cairo_set_source(c, p);
        cairo_fill_preserve(c);
        cairo_pattern_destroy(p);
        strokeLine(c, darker(iris, 0.5), 1.2);
        if (style == 4) {
            // a ring of lighter colour around the pupil
            circle(c, ex, ey, 7.2);
            strokeLine(c, lighter(iris, 0.7), 1.6);
        }
        pupil(c, ex, ey, style);
        cairo_new_path(c);
        circle(c, ex + 3.6, ey + 4, style == 7 ? 3.6 : 3.0);
        circle(c, ex - 3.8, ey - 3.8, 1.5);
        if (style == 7) {
            star(c, ex - 4, ey + 4.5, 2.4, 0.9, 4);
            circle(c, ex + 5, ey - 2.5, 1.0);
        }
        colour(c, kWhite, 0.95);
        cairo_fill(c);
    });
}

void drawEyeliner(cairo_t* cr) {
    bothSides(cr, [&](cairo_t* c) {
        double ex = kCx + kEyeDx;
        cairo_new_path(c);
        upperLid(c, ex);
        cairo_line_to(c, ex + kEyeHalfW + 3.5, kEyeY + 2.5);  // a tiny flick at the outer corner
        strokeLine(c, kLiner, 2.8);
        double y = kEyeY - 1, w = kEyeHalfW;
        cairo_move_to(c, ex + w, y);
        cairo_curve_to(c, ex + w - 2, y - 12, ex - w + 2, y - 12, ex - w, y);
        strokeLine(c, kLiner, 1.0, 0.4);
    });
}

// Lashes along the upper lid. Style by picture number: count, length, curl and little extras.
void drawEyelashes(cairo_t* cr, int m) {
    Rgb c0 = mix(kLiner, itemColour(m + 1), m == 0 ? 0.3 : 0.6);
    struct Style {
        int count;
        double from, to, len, lenGrow, curl;
    };
    static const Style styles[9] = {
        {3, 0.62, 0.98, 4.5, 2, 0.4}, {5, 0.3, 0.98, 5, 1.5, 0.5}, {3, 0.7, 1.0, 7, 4, 0.8},
        {4, 0.45, 0.98, 5, 2, 0.5},   {4, 0.4, 0.98, 6, 1.5, 0.4}, {8, 0.12, 0.98, 4.5, 2, 0.6},
        {4, 0.55, 1.0, 5.5, 3, 0.7},  {7, 0.05, 1.0, 7, 2.5, 0.3}, {5, 0.35, 0.98, 5.5, 2, 0.5},
    };
    const Style& s = styles[m < 0 || m > 8 ? 0 : m];
    bothSides(cr, [&](cairo_t* c) {
        double ex = kCx + kEyeDx;
        std::vector<std::pair<double, double>> tips;
        for (int i = 0; i < s.count; ++i) {
            double t = s.count == 1 ? s.to : s.from + (s.to - s.from) * i / (s.count - 1);
            double x, y, nx, ny;
            lidPoint(ex, t, x, y, nx, ny);
            double len = s.len + s.lenGrow * t;
            // lean the lash towards the outer corner and curl its tip outwards
            double dx = nx + 0.6 * t, dy = ny;
            double d = std::sqrt(dx * dx + dy * dy);
            dx /= d;
            dy /= d;
            double tx = x + dx * len + s.curl * 3, ty = y + dy * len;
            cairo_move_to(c, x, y);
            cairo_curve_to(c, x + dx * len * 0.5, y + dy * len * 0.5, x + dx * len * 0.8 + s.curl * 1.5,
                           y + dy * len * 0.95, tx, ty);
            strokeLine(c, c0, m == 5 ? 1.1 : 1.7);
            tips.emplace_back(tx, ty);
        }
        cairo_new_path(c);
        upperLid(c, ex);
        strokeLine(c, c0, 2.0);
        if (m == 3) {
            // lower lashes
            for (int i = 0; i < 3; ++i) {
                double x = ex + 4 + i * 4.5, y = kEyeY - 9 + i * 2;
                cairo_move_to(c, x, y);
                cairo_line_to(c, x + 1.5, y - 4);
            }
            strokeLine(c, c0, 1.2);
        }
        cairo_new_path(c);
        if (m == 4)
            for (auto [x, y] : tips) circle(c, x, y, 1.5);
        if (m == 8)
            for (auto [x, y] : tips) star(c, x, y, 2.6, 1.1);
        if (m == 6) heart(c, ex + kEyeHalfW + 7, kEyeY + 6, 3.4);
        colour(c, lighter(itemColour(m + 1), 0.1));
        cairo_fill(c);
    });
}

// ---------------------------------------------------------------- make-up

void drawEyeShadow(cairo_t* cr, int m) {
    Rgb c0 = itemColour(m + 1);
    bothSides(cr, [&](cairo_t* c) {
        double ex = kCx + kEyeDx, y = kEyeY - 1, w = kEyeHalfW;
        double top = (m == 4) ? 22 : 15;
        double wing = (m == 1) ? 9 : 1;
        cairo_new_path(c);
        cairo_move_to(c, ex - w, y);
        cairo_curve_to(c, ex - w + 1, y + 16, ex + w - 1, y + 16, ex + w, y);
        cairo_curve_to(c, ex + w + wing * 0.5, y + 3 + wing * 0.4, ex + w + wing, y + 6 + wing * 0.6,
                       ex + w + wing * 0.9, y + 8 + wing * 0.8);
        cairo_curve_to(c, ex + 10, y + top + 6, ex - 10, y + top + 6, ex - w, y);
        cairo_close_path(c);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y + 6, 0, y + top + 4);
        Rgb hi = (m == 2) ? lighter(c0, 0.65) : (m == 6 ? kWhite : c0);
        double fade = m == 6 ? 0.0 : 0.55;
        cairo_pattern_add_color_stop_rgba(p, 0, c0.r, c0.g, c0.b, 0.85);
        cairo_pattern_add_color_stop_rgba(p, 1, hi.r, hi.g, hi.b, fade);
        cairo_set_source(c, p);
        cairo_fill(c);
        cairo_pattern_destroy(p);
        if (m == 8) {
            // a cut crease: a deeper line along the fold
            cairo_move_to(c, ex - w + 1, y + 5);
            cairo_curve_to(c, ex - 6, y + 18, ex + 8, y + 18, ex + w + 2, y + 7);
            strokeLine(c, darker(c0, 0.35), 1.8, 0.9);
        }
        cairo_new_path(c);
        if (m == 3)
            for (auto [dx, dy] : {std::pair{-8.0, 9.0}, {-2.0, 13.0}, {5.0, 11.0}, {10.0, 7.0}, {1.0, 8.0}})
                circle(c, ex + dx, y + dy, 0.9);
        if (m == 5) star(c, ex + w + 5, y + 12, 4, 1.7);
        if (m == 7) heart(c, ex + w + 5, y + 12, 3.6);
        colour(c, m == 3 ? kWhite : lighter(c0, 0.15));
        cairo_fill(c);
    });
}

void drawBlush(cairo_t* cr, int m) {
    Rgb c0 = itemColour(m + 1);
    bothSides(cr, [&](cairo_t* c) {
        double x = kCx + kCheekDx, y = kCheekY;
        cairo_new_path(c);
        switch (m) {
            case 1: ellipse(c, x, y, 15, 6.5); break;
            case 2: heart(c, x, y, 8.5); break;
            case 3: star(c, x, y, 10, 4.5); break;
            case 4:
                for (int i = -1; i <= 1; ++i) {
                    cairo_move_to(c, x + i * 6 - 2.5, y - 5);
                    cairo_line_to(c, x + i * 6 + 2.5, y + 5);
                }
                strokeLine(c, c0, 2.4, 0.85);
                return;
            case 5:
                circle(c, x - 5, y + 1, 4.6);
                circle(c, x + 6, y - 1, 4.6);
                break;
            case 6: flower(c, x, y, 14, 5); break;
            case 7:
                for (double a = 0; a < 4 * kPi; a += 0.15) {
                    double r = 1 + a * 0.75;
                    double px = x + r * std::cos(a), py = y + r * std::sin(a) * 0.7;
                    if (a == 0)
                        cairo_move_to(c, px, py);
                    else
                        cairo_line_to(c, px, py);
                }
                strokeLine(c, c0, 2.0, 0.85);
                return;
            default: break;
        }
        if (m == 0 || m == 8) {
            cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 1, x, y, m == 8 ? 16 : 12);
            cairo_pattern_add_color_stop_rgba(p, 0, c0.r, c0.g, c0.b, 0.75);
            cairo_pattern_add_color_stop_rgba(p, 1, c0.r, c0.g, c0.b, 0.0);
            cairo_set_source(c, p);
            circle(c, x, y, m == 8 ? 16 : 12);
            cairo_fill(c);
            cairo_pattern_destroy(p);
            if (m == 8) {
                star(c, x + 6, y + 5, 4, 1.3, 4);
                colour(c, kWhite, 0.95);
                cairo_fill(c);
            }
            return;
        }
        colour(c, c0, 0.62);
        cairo_fill(c);
    });
}

void drawLips(cairo_t* cr, int m) {
    Rgb c0 = itemColour(m + 1), line = darker(c0, 0.4);
    double x = kCx, y = kMouthY;
    cairo_new_path(cr);
    if (m == 1) {
        heart(cr, x, y - 0.5, 10.5);
        fillOutlined(cr, c0, line, 1.3);
        return;
    }
    if (m == 3) {
        ellipse(cr, x, y - 0.5, 10.5, 7.5);
        fillOutlined(cr, c0, line, 1.3);
        cairo_new_path(cr);
        ellipse(cr, x, y - 0.5, 4.2, 3.0);
        colour(cr, darker(c0, 0.45));
        cairo_fill(cr);
        return;
    }
    if (m == 2) {
        // a big open smile with teeth
        cairo_move_to(cr, x - 12.5, y + 3.5);
        cairo_curve_to(cr, x - 5, y + 5.5, x + 5, y + 5.5, x + 12.5, y + 3.5);
        cairo_curve_to(cr, x + 9, y - 11, x - 9, y - 11, x - 12.5, y + 3.5);
        cairo_close_path(cr);
        fillOutlined(cr, c0, line, 1.4);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 8.5, y + 2.2);
        cairo_curve_to(cr, x - 3, y + 3.4, x + 3, y + 3.4, x + 8.5, y + 2.2);
        cairo_curve_to(cr, x + 6, y - 4.5, x - 6, y - 4.5, x - 8.5, y + 2.2);
        cairo_close_path(cr);
        colour(cr, kWhite);
        cairo_fill(cr);
        return;
    }
    // Upper and lower lip of a bow mouth; the bow is deeper for some looks.
    double bow = (m == 8) ? 3.2 : 1.8;
    double wid = (m == 4) ? 12.5 : 11.5;
    double full = (m == 4) ? 8.5 : 6.8;
    cairo_move_to(cr, x - wid, y + 0.5);
    cairo_curve_to(cr, x - wid * 0.6, y + 5, x - 4, y + 6.5, x, y + 6.5 - bow);
    cairo_curve_to(cr, x + 4, y + 6.5, x + wid * 0.6, y + 5, x + wid, y + 0.5);
    cairo_curve_to(cr, x + wid * 0.6, y - full, x - wid * 0.6, y - full, x - wid, y + 0.5);
    cairo_close_path(cr);
    fillOutlined(cr, c0, line, m == 8 ? 1.8 : 1.3);
    if (m == 5) {
        // the upper lip a shade deeper than the lower
        cairo_new_path(cr);
        cairo_move_to(cr, x - wid, y + 0.5);
        cairo_curve_to(cr, x - wid * 0.6, y + 5, x - 4, y + 6.5, x, y + 6.5 - bow);
        cairo_curve_to(cr, x + 4, y + 6.5, x + wid * 0.6, y + 5, x + wid, y + 0.5);
        cairo_close_path(cr);
        colour(cr, darker(c0, 0.3));
        cairo_fill(cr);
    }
    cairo_move_to(cr, x - wid + 1.5, y + 0.5);
    cairo_curve_to(cr, x - 4, y - 0.8, x + 4, y - 0.8, x + wid - 1.5, y + 0.5);
    strokeLine(cr, line, 1.0);
    cairo_new_path(cr);
    ellipse(cr, x + 3, y - 3.2, m == 4 ? 4 : 2.6, 1.4);
    if (m == 6)
        for (auto [dx, dy] : {std::pair{-6.0, -2.5}, {-2.0, -4.5}, {6.0, -2.0}, {-5.0, 3.0}, {5.0, 3.2}})
            circle(cr, x + dx, y + dy, 0.8);
    colour(cr, kWhite, 0.8);
    cairo_fill(cr);
    if (m == 7) {
        cairo_new_path(cr);
        star(cr, x + 17, y + 3, 3.5, 1.5);
        colour(cr, c0);
        cairo_fill(cr);
    }
}

// ---------------------------------------------------------------- jewellery

void drawEarrings(cairo_t* cr, int m) {
    Rgb c0 = itemColour(m + 1);
    bothSides(cr, [&](cairo_t* c) {
        double x = kCx + kEarDx + 1, y = kEarY - 12;  // the ear lobe
        Rgb line = darker(c0, 0.4);
        auto hook = [&](double len) {
            cairo_move_to(c, x, y);
            cairo_line_to(c, x, y - len);
            strokeLine(c, kGold, 1.4);
        };
        cairo_new_path(c);
        switch (m) {
            case 0:
                circle(c, x, y - 1, 4.2);
                fillOutlined(c, c0, line, 1);
                break;
            case 1:
                circle(c, x, y - 9, 9);
                strokeLine(c, c0, 2.6);
                break;
            case 2:
                hook(7);
                cairo_move_to(c, x, y - 7);
                cairo_curve_to(c, x + 6, y - 12, x + 5, y - 19, x, y - 19);
                cairo_curve_to(c, x - 5, y - 19, x - 6, y - 12, x, y - 7);
                fillOutlined(c, c0, line, 1);
                break;
            case 3:
                hook(6);
                star(c, x, y - 12, 7, 3);
                fillOutlined(c, c0, line, 1);
                break;
            case 4:
                hook(5);
                heart(c, x, y - 11.5, 6.5);
                fillOutlined(c, c0, line, 1);
                break;
            case 5:
                cairo_move_to(c, x, y);
                cairo_curve_to(c, x - 1, y - 6, x - 4, y - 9, x - 5, y - 13);
                cairo_move_to(c, x, y);
                cairo_curve_to(c, x + 2, y - 6, x + 4, y - 10, x + 4, y - 14);
                strokeLine(c, hex(0x5aa02c), 1.3);
                circle(c, x - 5, y - 16, 4);
                circle(c, x + 4, y - 17, 4);
                fillOutlined(c, c0, line, 1);
                break;
            case 6:
                hook(4);
                cairo_move_to(c, x, y - 4);
                cairo_line_to(c, x + 6, y - 12);
                cairo_line_to(c, x, y - 22);
                cairo_line_to(c, x - 6, y - 12);
                cairo_close_path(c);
                fillOutlined(c, c0, line, 1);
                break;
            case 7:
                hook(26);
                for (int i = 1; i <= 3; ++i) circle(c, x, y - i * 8, 2.6 + i * 0.5);
                fillOutlined(c, c0, line, 0.8);
                break;
            default:
                flower(c, x, y - 1, 10, 5);
                fillOutlined(c, c0, line, 0.8);
                cairo_new_path(c);
                circle(c, x, y - 1, 1.8);
                colour(c, kGold);
                cairo_fill(c);
                break;
        }
    });
}

void drawNecklace(cairo_t* cr, int m) {
    Rgb c0 = itemColour(m + 1), line = darker(c0, 0.4);
    double cy = 770, rx = 23, ry = 22;  // the chain lies round the base of the neck
    if (m == 3) {
        // a ribbon choker high on the neck, with a bow
        cairo_new_path(cr);
        cairo_rectangle(cr, kCx - kNeckHalfW - 1, 784, 2 * kNeckHalfW + 2, 6);
        fillOutlined(cr, c0, line, 1);
        cairo_new_path(cr);
        cairo_move_to(cr, kCx, 787);
        cairo_line_to(cr, kCx - 9, 793);
        cairo_line_to(cr, kCx - 9, 781);
        cairo_close_path(cr);
        cairo_move_to(cr, kCx, 787);
        cairo_line_to(cr, kCx + 9, 793);
        cairo_line_to(cr, kCx + 9, 781);
        cairo_close_path(cr);
        fillOutlined(cr, c0, line, 1);
        cairo_new_path(cr);
        circle(cr, kCx, 787, 2.6);
        fillOutlined(cr, lighter(c0, 0.3), line, 1);
        return;
    }
    auto chainPoint = [&](double a, double& x, double& y) {
        x = kCx + rx * std::cos(a);
        y = cy + ry * std::sin(a);
    };
    // The lower half of an ellipse from the left side of the neck to the right.
    auto chain = [&](double lower) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, kCx, cy);
        cairo_scale(cr, rx, ry + lower);
        cairo_arc(cr, 0, 0, 1, kPi * 1.02, kPi * 1.98);
        cairo_restore(cr);
    };
    bool beads = (m == 0 || m == 4 || m == 6);
    if (!beads) {
        chain(0);
        strokeLine(cr, kGold, 1.6);
        if (m == 7) {
            chain(9);
            strokeLine(cr, kGold, 1.4);
        }
    } else {
        int count = m == 4 ? 11 : 15;
        for (int i = 0; i < count; ++i) {
            double a = kPi * 1.04 + (kPi * 0.92) * i / (count - 1), x, y;
            chainPoint(a, x, y);
            cairo_new_path(cr);
            if (m == 6 && i % 2 == 0)
                flower(cr, x, y, 7, 5);
            else
                circle(cr, x, y, m == 4 ? 3.4 : 2.3);
            Rgb f = (m == 4) ? lighter(c0, 0.55) : (m == 6 && i % 2 ? kGold : c0);
            fillOutlined(cr, f, line, 0.7);
        }
    }
    double px = kCx, py = cy - ry - 8;
    cairo_new_path(cr);
    switch (m) {
        case 1: heart(cr, px, py, 8); break;
        case 2: star(cr, px, py, 9, 4); break;
        case 5: circle(cr, px, py, 7); break;
        case 7: circle(cr, px, py - 9, 4); break;
        case 8:
            cairo_move_to(cr, px, py + 2);
            cairo_line_to(cr, px - 11, py + 8);
            cairo_line_to(cr, px - 11, py - 4);
            cairo_close_path(cr);
            cairo_move_to(cr, px, py + 2);
            cairo_line_to(cr, px + 11, py + 8);
            cairo_line_to(cr, px + 11, py - 4);
            cairo_close_path(cr);
            break;
        default: return;
    }
    fillOutlined(cr, c0, line, 1.1);
    if (m == 5) {
        cairo_new_path(cr);
        heart(cr, px, py, 3.2);
        colour(cr, lighter(c0, 0.6));
        cairo_fill(cr);
    }
}

}  // namespace

void drawFigureLayers() {
    for (int n = 1; n <= 3; ++n) {
        drawLayer(numbered("Dressup_Ch%d.png", n), kBody, [n](cairo_t* cr) { drawBody(cr, n); });
        drawLayer(numbered("Dressup_defaltEyeball%d.png", n), kEyeball,
                  [n](cairo_t* cr) { drawEyeballs(cr, girl(n).iris, 0); });
    }
    drawLayer("Dressup_White-Part.png", kEyeWhite, drawEyeWhites);
    drawLayer("Dressup_eyeline.png", kEyeliner, drawEyeliner);
    // Eyeball pictures 1 to 8 (eyeball items 2 to 9; item 1 is her own eyes).
    for (int m = 1; m <= 8; ++m)
        drawLayer(numbered("Dressup_Eyeball_%d.png", m), kEyeball,
                  [m](cairo_t* cr) { drawEyeballs(cr, itemColour(m + 1), m); });
    // Pictures 0 to 8 for the families that show item k as picture k - 1.
    for (int m = 0; m <= 8; ++m) {
        drawLayer(numbered("Dressup_Eyelash_%d.png", m), kEyelash, [m](cairo_t* cr) { drawEyelashes(cr, m); });
        drawLayer(numbered("Dressup_Eyeshadow_%d.png", m), kEyeShadow,
                  [m](cairo_t* cr) { drawEyeShadow(cr, m); });
        drawLayer(numbered("Dressup_Blush_%d.png", m), kBlush, [m](cairo_t* cr) { drawBlush(cr, m); });
        drawLayer(numbered("Dressup_Lips_%d.png", m), kLips, [m](cairo_t* cr) { drawLips(cr, m); });
        drawLayer(numbered("Dressup_Earing%d.png", m), kEarrings, [m](cairo_t* cr) { drawEarrings(cr, m); });
        drawLayer(numbered("Dressup_Necklesh%d.png", m), kNecklace, [m](cairo_t* cr) { drawNecklace(cr, m); });
    }
}

}  // namespace dress

void drawDressupGirl() {
    dress::drawFigureLayers();
    dress::drawWearLayers();
    dress::drawHairLayers();
}

}  // namespace art
