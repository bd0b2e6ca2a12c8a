#include "pieces.h"

#include "wood.h"

#include <algorithm>
#include <cmath>

namespace tavrin::gen {

namespace {

constexpr double Pi = 3.14159265358979323846;

struct Vec3 {
    double x, y, z;
};

const Colour White = rgb(255, 255, 255);
const Colour Black = rgb(0, 0, 0);
const Colour IvoryBase = rgb(248, 238, 214);
const Colour EbonyBase = rgb(58, 47, 42);
const Colour Gold = rgb(236, 184, 70);
const Colour GoldDark = rgb(120, 72, 16);

Vec3 normalise(Vec3 v) {
    double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / len, v.y / len, v.z / len};
}

double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

const Vec3 LightDir = normalise({-0.5, -0.65, 0.6});
const Vec3 HalfDir = normalise({LightDir.x, LightDir.y, LightDir.z + 1});

// Height of the top face at relative radius rho: a slight dome, a turned groove, a flat ring,
// and the rounded shoulder down to the edge.
double faceHeight(double rho) {
    if (rho < 0.58) return 0.03 * (1 - rho * rho / 0.3364);
    if (rho < 0.70) return -0.035 * std::sin(Pi * (rho - 0.58) / 0.12);
    if (rho < 0.84) return 0.0;
    double t = (rho - 0.84) / 0.16;
    return -0.22 * t * t;
}

Colour lightMaterial(bool white, Vec3 normal, double occlusion) {
    double diffuse = std::max(0.0, dot(normal, LightDir));
    double specular = std::pow(std::max(0.0, dot(normal, HalfDir)), white ? 36 : 28);
    if (white) {
        Colour c = scale(IvoryBase, (0.60 + 0.46 * diffuse) * occlusion);
        return add(c, scale(White, 0.30 * specular));
    }
    Colour c = scale(EbonyBase, (0.45 + 0.85 * diffuse) * occlusion);
    return add(c, scale(rgb(235, 225, 215), 0.42 * specular));
}

// Colour of a piece at offset (dx, dy) from its centre, for a piece of the given radius.
Colour pieceSample(double dx, double dy, double radius, bool white) {
    double lift = radius * 0.08;          // the top face sits higher: the side shows below it
    double topRadius = radius - lift - 0.5;
    double tx = dx, ty = dy + lift;
    double dt = std::sqrt(tx * tx + ty * ty);
    if (dt <= topRadius) {
        double rho = dt / topRadius;
        double eps = 0.01;
        double slope = (faceHeight(std::min(rho + eps, 1.0)) - faceHeight(std::max(rho - eps, 0.0))) / (2 * eps);
        double ux = dt > 0 ? tx / dt : 0, uy = dt > 0 ? ty / dt : 0;
        Vec3 n = normalise({-3.0 * slope * ux, -3.0 * slope * uy, 1});
        double occlusion = (rho > 0.58 && rho < 0.70) ? 0.9 : 1.0;
        return lightMaterial(white, n, occlusion);
    }
    // the milled side of the piece
    double angle = std::atan2(dy, dx);
    Vec3 n = normalise({std::cos(angle), std::sin(angle), 0.45});
    double ridge = 0.93 + 0.07 * std::cos(angle * 72);
    return scale(lightMaterial(white, n, 0.85), ridge);
}

Shape crownShape(double cx, double cy, double s) {
    auto p = [=](double x, double y) { return std::pair<double, double>{cx + x * s, cy + y * s}; };
    Shape body = polygonShape({p(-12, 5), p(-14.5, -6.5), p(-7, 0), p(0, -10), p(7, 0), p(14.5, -6.5), p(12, 5)});
    Shape band = rectShape(cx - 12 * s, cy + 4 * s, cx + 12 * s, cy + 9.5 * s);
    return unionShape({body, band, circleShape(cx - 14.5 * s, cy - 7 * s, 2.4 * s),
                       circleShape(cx, cy - 10.5 * s, 2.4 * s), circleShape(cx + 14.5 * s, cy - 7 * s, 2.4 * s)});
}

// A gold crown with a dark outline and a soft shadow, centred at (cx, cy); s scales it (1 = 30 px).
// The crown and everything drawn with it stay within this box around its centre, so the
// points outside it are answered without testing the shapes.
Shape withinCrownBox(const Shape& shape, double cx, double cy, double s) {
    return [=](double x, double y) {
        if (x < cx - 20 * s || x > cx + 22 * s || y < cy - 16 * s || y > cy + 15 * s) return false;
        return shape(x, y);
    };
}

void drawCrown(Canvas& canvas, double cx, double cy, double s, bool onWhite) {
    Shape crown = withinCrownBox(crownShape(cx, cy, s), cx, cy, s);
    Shape shadow = withinCrownBox(offsetShape(dilateShape(crown, 0.8 * s), 1.3 * s, 1.6 * s), cx, cy, s);
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            double c = coverage(shadow, x, y);
            if (c > 0) at(canvas, x, y) = scale(at(canvas, x, y), 1 - (onWhite ? 0.35 : 0.5) * c);
        }
    }
    fillShape(canvas, withinCrownBox(dilateShape(crown, 0.9 * s), cx, cy, s), onWhite ? rgb(96, 52, 10) : GoldDark);
    double top = cy - 12.9 * s, height = 22.4 * s;
    fillShapeShaded(canvas, crown, [=](double x, double y) {
        double t = (y - top) / height;
        double side = (x - cx) / (15 * s);
        Colour c = scale(Gold, 1.18 - 0.45 * t - 0.12 * side);
        return c;
    });
    Shape jewels = unionShape({circleShape(cx - 6.5 * s, cy + 6.8 * s, 1.6 * s), circleShape(cx, cy + 6.8 * s, 1.8 * s),
                               circleShape(cx + 6.5 * s, cy + 6.8 * s, 1.6 * s)});
    fillShape(canvas, jewels, rgb(170, 24, 30));
    fillShape(canvas, circleShape(cx - 0.5 * s, cy + 6.2 * s, 0.7 * s), rgb(255, 190, 190));
}

Canvas maskFromShape(int size, const Shape& shape) {
    Canvas mask = makeCanvas(size, size, White);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (coverage(shape, x, y) >= 0.5) at(mask, x, y) = Black;
        }
    }
    return mask;
}

// Keeps a picture black wherever its mask is white, as the masked drawing needs.
void clearOutsideMask(Canvas& image, const Canvas& mask) {
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        if (mask.pixels[i].r > 127) image.pixels[i] = Black;
    }
}

// A shape with a dark outline: the outline fills the mask, the inside gets the shading.
MaskedPicture outlinedPicture(int size, const Shape& inner, double outline, Colour outlineColour,
                              const std::function<Colour(double x, double y)>& shade) {
    Shape outer = dilateShape(inner, outline);
    MaskedPicture picture;
    picture.mask = maskFromShape(size, outer);
    picture.image = makeCanvas(size, size, outlineColour);
    fillShapeShaded(picture.image, inner, shade);
    clearOutsideMask(picture.image, picture.mask);
    return picture;
}

// A triangle, and when grow is set the band of that width around it (its edges as capsules):
// an outline without the many shifted copies dilateShape tests.
void addTriangle(std::vector<Shape>& parts, std::vector<std::pair<double, double>> points, double grow) {
    if (grow > 0) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto [x0, y0] = points[i];
            const auto [x1, y1] = points[(i + 1) % points.size()];
            parts.push_back(capsuleShape(x0, y0, x1, y1, grow));
        }
    }
    parts.push_back(polygonShape(std::move(points)));
}

Shape fourWayArrow(double c, double grow = 0) {
    std::vector<Shape> parts = {capsuleShape(c - 17, c, c + 17, c, 3.2 + grow),
                                capsuleShape(c, c - 17, c, c + 17, 3.2 + grow)};
    const double tip = 27, base = 15, half = 8.5;
    addTriangle(parts, {{c + tip, c}, {c + base, c - half}, {c + base, c + half}}, grow);
    addTriangle(parts, {{c - tip, c}, {c - base, c - half}, {c - base, c + half}}, grow);
    addTriangle(parts, {{c, c + tip}, {c - half, c + base}, {c + half, c + base}}, grow);
    addTriangle(parts, {{c, c - tip}, {c - half, c - base}, {c + half, c - base}}, grow);
    return unionShape(std::move(parts));
}

Shape arrowPointer() {
    return polygonShape({{1.2, 1.2}, {1.2, 22}, {6, 17.3}, {9.6, 25.8}, {13, 24.4}, {9.4, 16}, {16, 16}});
}

Shape hourglass() {
    return unionShape({rectShape(7, 3, 25, 6.5), rectShape(7, 25.5, 25, 29),
                       polygonShape({{9, 6}, {23, 6}, {17.5, 16}, {23, 26}, {9, 26}, {14.5, 16}})});
}

Shape closedHand() {
    std::vector<Shape> parts = {capsuleShape(12, 17, 21, 17, 6.5), rectShape(7.5, 14, 25, 24),
                                capsuleShape(9, 23, 23, 23, 4)};
    for (int i = 0; i < 4; ++i) parts.push_back(circleShape(10 + 4.3 * i, 12.5, 2.9));
    parts.push_back(capsuleShape(8, 20, 4.5, 15.5, 2.6));
    return unionShape(std::move(parts));
}

}  // namespace

bool insidePieceMask(int x, int y) {
    int dx = x - PieceCentre, dy = y - PieceCentre;
    return dx * dx + dy * dy <= PieceRadiusSquared;
}

Canvas makePieceMask() {
    Canvas mask = makeCanvas(PieceSquare, PieceSquare, White);
    for (int y = 0; y < PieceSquare; ++y) {
        for (int x = 0; x < PieceSquare; ++x) {
            if (insidePieceMask(x, y)) at(mask, x, y) = Black;
        }
    }
    return mask;
}

namespace {

const double PieceRadius = std::sqrt(double(PieceRadiusSquared)) + 0.5;

// The shaded colour of pixel (x, y) of a piece whose centre pixel is centre, on a picture with
// unit pixels of the 75-pixel square to each of its pixels.
Colour piecePixel(int x, int y, double centre, double unit, bool white) {
    Colour sum;
    for (int sy = 0; sy < 3; ++sy) {
        for (int sx = 0; sx < 3; ++sx) {
            double dx = (x - centre + (sx - 1) / 3.0) * unit, dy = (y - centre + (sy - 1) / 3.0) * unit;
            sum = add(sum, pieceSample(dx, dy, PieceRadius, white));
        }
    }
    Colour c = scale(sum, 1.0 / 9);
    double grain = 2.5 * fractalNoise(x * unit * 0.4, y * unit * 0.4, white ? 41u : 43u, 2);
    return {std::max(c.r + grain, 6.0), std::max(c.g + grain, 6.0), std::max(c.b + grain, 6.0)};
}

void drawKingsCrown(Canvas& image, double unit, bool white) {
    const double centre = PieceCentre + 0.5;
    drawCrown(image, centre / unit, (centre - PieceRadius * 0.08 + 1.0) / unit, 0.95 / unit, white);
}

}  // namespace

Canvas makePiece(bool white, bool king) {
    Canvas image = makeCanvas(PieceSquare, PieceSquare);
    for (int y = 0; y < PieceSquare; ++y) {
        for (int x = 0; x < PieceSquare; ++x) {
            if (insidePieceMask(x, y)) at(image, x, y) = piecePixel(x, y, PieceCentre, 1.0, white);
        }
    }
    if (king) drawKingsCrown(image, 1.0, white);
    clearOutsideMask(image, makePieceMask());
    return image;
}

namespace {

std::vector<double> coverOf(const Shape& shape, int side) {
    std::vector<double> cover(static_cast<std::size_t>(side) * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) cover[static_cast<std::size_t>(y) * side + x] = coverage(shape, x, y);
    return cover;
}

// A shape given in the pixels of the 75-pixel square, at unit of them to a pixel.
Shape scaledShape(const Shape& shape, double unit) {
    return [=](double x, double y) { return shape(x * unit, y * unit); };
}

// outer is the inner shape with its outline.
CoveredPicture scaledOutlinedPicture(int side, const Shape& inner, const Shape& outer, Colour outlineColour,
                                     const std::function<Colour(double x, double y)>& shade) {
    const double unit = double(PieceSquare) / side;
    CoveredPicture picture;
    picture.image = makeCanvas(side, side, outlineColour);
    fillShapeShaded(picture.image, scaledShape(inner, unit), [&](double x, double y) { return shade(x * unit, y * unit); });
    picture.cover = coverOf(scaledShape(outer, unit), side);
    return picture;
}

}  // namespace

CoveredPicture makeScaledPiece(bool white, bool king, int side) {
    const double unit = double(PieceSquare) / side;
    const double centre = (PieceCentre + 0.5) / unit;  // in continuous pixel coordinates
    CoveredPicture piece;
    piece.image = makeCanvas(side, side);
    piece.cover = coverOf(circleShape(centre, centre, std::sqrt(double(PieceRadiusSquared)) / unit), side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (piece.cover[static_cast<std::size_t>(y) * side + x] > 0)
                at(piece.image, x, y) = piecePixel(x, y, centre - 0.5, unit, white);
        }
    }
    if (king) drawKingsCrown(piece.image, unit, white);
    return piece;
}

void drawPiece(Canvas& canvas, double cx, double cy, double radius, bool white, bool king) {
    Shape disc = circleShape(cx, cy, radius);
    Shape shadow = circleShape(cx + radius * 0.08, cy + radius * 0.12, radius);
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            double c = coverage(shadow, x, y);
            if (c > 0) at(canvas, x, y) = scale(at(canvas, x, y), 1 - 0.35 * c);
        }
    }
    fillShapeShaded(canvas, disc, [=](double x, double y) {
        double dx = x - cx, dy = y - cy;
        double d = std::sqrt(dx * dx + dy * dy);
        if (d > radius - 0.01) { dx *= (radius - 0.01) / d; dy *= (radius - 0.01) / d; }
        return pieceSample(dx, dy, radius, white);
    });
    if (king) drawCrown(canvas, cx, cy - radius * 0.08 + radius * 0.03, radius / 33.0, white);
}

namespace {

const double MarkerCentre = PieceCentre + 0.5;

Colour arrowShade(double x, double y) {
    double t = ((x - MarkerCentre) + (y - MarkerCentre)) / 54.0 + 0.5;
    return mix(rgb(190, 250, 120), rgb(60, 170, 40), clamp01(t));
}

Shape setupCross(double grow = 0) {
    const double c = MarkerCentre, r = 14;
    return unionShape({capsuleShape(c - r, c - r, c + r, c + r, 3.0 + grow),
                       capsuleShape(c - r, c + r, c + r, c - r, 3.0 + grow)});
}

Colour crossShade(double x, double y) {
    double t = ((x - MarkerCentre) + (y - MarkerCentre)) / 40.0 + 0.5;
    return mix(rgb(250, 240, 214), rgb(200, 178, 140), clamp01(t));
}

}  // namespace

MaskedPicture makeArrowMarker() {
    return outlinedPicture(PieceSquare, fourWayArrow(MarkerCentre), 1.8, rgb(16, 40, 8), arrowShade);
}

MaskedPicture makeCrossMarker() { return outlinedPicture(PieceSquare, setupCross(), 1.5, rgb(52, 30, 16), crossShade); }

CoveredPicture makeScaledArrowMarker(int side) {
    return scaledOutlinedPicture(side, fourWayArrow(MarkerCentre), fourWayArrow(MarkerCentre, 1.8), rgb(16, 40, 8),
                                 arrowShade);
}

CoveredPicture makeScaledCrossMarker(int side) {
    return scaledOutlinedPicture(side, setupCross(), setupCross(1.5), rgb(52, 30, 16), crossShade);
}

Canvas makeSmallMan(bool white, Colour background, double scale) {
    const int side = static_cast<int>(std::lround(SmallManSize * scale));
    Canvas canvas = makeCanvas(side, side, background);
    const double centre = 11 * scale;
    // a thin light ring keeps the black man visible on the dark clock panel
    if (!white) fillShape(canvas, ringShape(centre, centre, 7.8 * scale, 9.0 * scale), rgb(150, 132, 112));
    drawPiece(canvas, centre, centre, 8.2 * scale, white, false);
    return canvas;
}

MaskedPicture makeCursor(int id) {
    if (id == 122) {
        return outlinedPicture(32, hourglass(), 1.0, Black, [](double x, double y) {
            if (y < 6.5 || y > 25.5) return mix(rgb(200, 150, 70), rgb(120, 76, 30), (x - 7) / 18);
            bool sand = (y > 10 && y < 15.5) || y > 21;
            return sand ? rgb(230, 190, 90) : rgb(225, 235, 245);
        });
    }
    if (id == 123) {
        MaskedPicture hand = outlinedPicture(32, closedHand(), 1.0, Black, [](double, double) { return White; });
        // the creases between the curled fingers
        for (int i = 1; i < 4; ++i) fillShape(hand.image, capsuleShape(7.85 + 4.3 * i, 11.5, 7.85 + 4.3 * i, 16, 0.45), Black);
        fillShape(hand.image, capsuleShape(9, 16.5, 22, 16.5, 0.45), rgb(120, 120, 120));
        return hand;
    }
    return outlinedPicture(32, arrowPointer(), 1.0, Black, [](double, double) { return White; });
}

Canvas makeIcon() {
    Canvas icon = makeCanvas(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            bool dark = ((x / 8) + (y / 8)) % 2 == 1;
            at(icon, x, y) = squareWoodAt(dark, x * 2.0, y * 2.0);
        }
    }
    drawPiece(icon, 12, 12, 6.6, true, false);
    drawPiece(icon, 20, 20, 6.6, false, true);
    for (int i = 0; i < 32; ++i) {
        at(icon, i, 0) = at(icon, 0, i) = rgb(60, 30, 14);
        at(icon, i, 31) = at(icon, 31, i) = rgb(40, 20, 8);
    }
    return icon;
}

Canvas makeAboutPicture() {
    Canvas picture = makeCanvas(50, 50);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) at(picture, x, y) = squareWoodAt(true, x * 1.5 + 20, y * 1.5 + 7);
    }
    drawPiece(picture, 24.5, 24.5, 20.5, true, true);
    return picture;
}

}  // namespace tavrin::gen
