#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace tavrin::gen {

namespace {

constexpr int SamplesPerAxis = 4;

void putLittle16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void putLittle32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    putLittle16(out, v & 0xFFFF);
    putLittle16(out, v >> 16);
}

std::uint8_t toByte(double v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

Canvas makeCanvas(int width, int height, Colour fill) {
    Canvas canvas;
    canvas.width = width;
    canvas.height = height;
    canvas.pixels.assign(static_cast<std::size_t>(width) * height, fill);
    return canvas;
}

Colour& at(Canvas& canvas, int x, int y) {
    return canvas.pixels[static_cast<std::size_t>(y) * canvas.width + x];
}

const Colour& at(const Canvas& canvas, int x, int y) {
    return canvas.pixels[static_cast<std::size_t>(y) * canvas.width + x];
}

Colour mix(Colour a, Colour b, double t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t)};
}

Colour scale(Colour c, double f) { return {c.r * f, c.g * f, c.b * f}; }

Colour add(Colour a, Colour b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

Colour rgb(int r, int g, int b) { return {double(r), double(g), double(b)}; }

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

double smoothstep(double edge0, double edge1, double v) {
    double t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

double coverage(const Shape& shape, int x, int y) {
    int inside = 0;
    for (int sy = 0; sy < SamplesPerAxis; ++sy) {
        for (int sx = 0; sx < SamplesPerAxis; ++sx) {
            double px = x + (sx + 0.5) / SamplesPerAxis;
            double py = y + (sy + 0.5) / SamplesPerAxis;
            if (shape(px, py)) ++inside;
        }
    }
    return double(inside) / (SamplesPerAxis * SamplesPerAxis);
}

void fillShape(Canvas& canvas, const Shape& shape, Colour colour) {
    fillShapeShaded(canvas, shape, [colour](double, double) { return colour; });
}

void fillShapeShaded(Canvas& canvas, const Shape& shape,
                     const std::function<Colour(double x, double y)>& shade) {
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            double c = coverage(shape, x, y);
            if (c <= 0) continue;
            Colour& p = at(canvas, x, y);
            p = mix(p, shade(x + 0.5, y + 0.5), c);
        }
    }
}

Shape circleShape(double cx, double cy, double radius) {
    return [=](double x, double y) {
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
}

Shape ringShape(double cx, double cy, double inner, double outer) {
    return [=](double x, double y) {
        double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d2 <= outer * outer && d2 >= inner * inner;
    };
}

Shape rectShape(double x0, double y0, double x1, double y1) {
    return [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

Shape capsuleShape(double x0, double y0, double x1, double y1, double halfWidth) {
    return [=](double x, double y) {
        double dx = x1 - x0, dy = y1 - y0;
        double len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0, 1.0) : 0;
        double ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
        return ex * ex + ey * ey <= halfWidth * halfWidth;
    };
}

Shape polygonShape(std::vector<std::pair<double, double>> points) {
    return [points = std::move(points)](double x, double y) {
        bool inside = false;
        std::size_t n = points.size();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            auto [xi, yi] = points[i];
            auto [xj, yj] = points[j];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
        }
        return inside;
    };
}

Shape unionShape(std::vector<Shape> parts) {
    return [parts = std::move(parts)](double x, double y) {
        for (const Shape& part : parts) {
            if (part(x, y)) return true;
        }
        return false;
    };
}

Shape offsetShape(const Shape& shape, double dx, double dy) {
    return [=](double x, double y) { return shape(x - dx, y - dy); };
}

Shape dilateShape(const Shape& shape, double r) {
    std::vector<Shape> parts = {shape};
    for (int i = 0; i < 16; ++i) {
        double a = i * 3.14159265358979323846 / 8;
        parts.push_back(offsetShape(shape, r * std::cos(a), r * std::sin(a)));
        parts.push_back(offsetShape(shape, 0.5 * r * std::cos(a), 0.5 * r * std::sin(a)));
    }
    return unionShape(std::move(parts));
}

std::uint32_t hashInts(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

double hashUnit(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    return (hashInts(a, b, c) >> 8) / double(1u << 24);
}

double valueNoise(double x, double y, std::uint32_t seed) {
    double fx = std::floor(x), fy = std::floor(y);
    auto ix = static_cast<std::uint32_t>(static_cast<std::int64_t>(fx));
    auto iy = static_cast<std::uint32_t>(static_cast<std::int64_t>(fy));
    double tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    double v00 = hashUnit(ix, iy, seed), v10 = hashUnit(ix + 1, iy, seed);
    double v01 = hashUnit(ix, iy + 1, seed), v11 = hashUnit(ix + 1, iy + 1, seed);
    return 2 * lerp(lerp(v00, v10, tx), lerp(v01, v11, tx), ty) - 1;
}

double fractalNoise(double x, double y, std::uint32_t seed, int octaves) {
    double sum = 0, amplitude = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * valueNoise(x, y, seed + 101u * i);
        total += amplitude;
        x *= 2.03;
        y *= 2.03;
        amplitude *= 0.5;
    }
    return sum / total;
}

Canvas crop(const Canvas& canvas, int x, int y, int width, int height) {
    Canvas out = makeCanvas(width, height);
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) at(out, i, j) = at(canvas, x + i, y + j);
    }
    return out;
}

void paste(Canvas& target, const Canvas& source, int x, int y) {
    for (int j = 0; j < source.height; ++j) {
        for (int i = 0; i < source.width; ++i) {
            int tx = x + i, ty = y + j;
            if (tx >= 0 && ty >= 0 && tx < target.width && ty < target.height) {
                at(target, tx, ty) = at(source, i, j);
            }
        }
    }
}

std::vector<std::uint8_t> encodeBmp(const Canvas& canvas) {
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(canvas.width) * 3 + 3) & ~3u;
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(canvas.height);
    std::vector<std::uint8_t> out;
    out.reserve(54 + imageBytes);
    out.push_back('B');
    out.push_back('M');
    putLittle32(out, 54 + imageBytes);
    putLittle32(out, 0);
    putLittle32(out, 54);
    putLittle32(out, 40);
    putLittle32(out, static_cast<std::uint32_t>(canvas.width));
    putLittle32(out, static_cast<std::uint32_t>(canvas.height));  // positive: bottom-up
    putLittle16(out, 1);
    putLittle16(out, 24);
    putLittle32(out, 0);  // no compression
    putLittle32(out, imageBytes);
    putLittle32(out, 2835);  // 72 dpi
    putLittle32(out, 2835);
    putLittle32(out, 0);
    putLittle32(out, 0);
    for (int y = canvas.height - 1; y >= 0; --y) {
        std::uint32_t written = 0;
        for (int x = 0; x < canvas.width; ++x) {
            const Colour& c = at(canvas, x, y);
            out.push_back(toByte(c.b));
            out.push_back(toByte(c.g));
            out.push_back(toByte(c.r));
            written += 3;
        }
        for (; written < rowBytes; ++written) out.push_back(0);
    }
    return out;
}

std::vector<std::uint8_t> encodeWav(const std::vector<double>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    for (char c : std::string("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
    putLittle32(out, 36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
    putLittle32(out, 16);
    putLittle16(out, 1);  // PCM
    putLittle16(out, 1);  // mono
    putLittle32(out, static_cast<std::uint32_t>(sampleRate));
    putLittle32(out, static_cast<std::uint32_t>(sampleRate) * 2);
    putLittle16(out, 2);
    putLittle16(out, 16);
    for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
    putLittle32(out, dataBytes);
    for (double s : samples) {
        auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767));
        putLittle16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace tavrin::gen
