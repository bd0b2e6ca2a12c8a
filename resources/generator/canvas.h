// Pixel canvas of the resource generator: floating-point colour images, coverage-based shape
// filling, deterministic noise, and the writers for 24-bit BMP and 16-bit PCM WAV files.
// Every picture module draws into a Canvas; main.cpp writes the results to disk.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tavrin::gen {

struct Colour {
    double r = 0, g = 0, b = 0;
};

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;  // row 0 is the top row
};

// A shape is a predicate on continuous coordinates (pixel (x, y) covers [x, x+1) x [y, y+1)).
using Shape = std::function<bool(double x, double y)>;

Canvas makeCanvas(int width, int height, Colour fill = {});
Colour& at(Canvas& canvas, int x, int y);
const Colour& at(const Canvas& canvas, int x, int y);

Colour mix(Colour a, Colour b, double t);
Colour scale(Colour c, double f);
Colour add(Colour a, Colour b);
Colour rgb(int r, int g, int b);
double clamp01(double v);
double smoothstep(double edge0, double edge1, double v);

// Fraction of a pixel covered by a shape, from a 4 x 4 grid of samples.
double coverage(const Shape& shape, int x, int y);
// Blends colour over every pixel the shape covers, in proportion to the coverage.
void fillShape(Canvas& canvas, const Shape& shape, Colour colour);
// Same, with a colour that depends on the position.
void fillShapeShaded(Canvas& canvas, const Shape& shape,
                     const std::function<Colour(double x, double y)>& shade);

Shape circleShape(double cx, double cy, double radius);
Shape ringShape(double cx, double cy, double inner, double outer);
Shape rectShape(double x0, double y0, double x1, double y1);
Shape capsuleShape(double x0, double y0, double x1, double y1, double halfWidth);
Shape polygonShape(std::vector<std::pair<double, double>> points);
Shape unionShape(std::vector<Shape> parts);
Shape offsetShape(const Shape& shape, double dx, double dy);
// The shape grown by about r pixels in every direction (for outlines).
Shape dilateShape(const Shape& shape, double r);

// Deterministic lattice noise in [-1, 1] and its fractal sum; seed selects the field.
double valueNoise(double x, double y, std::uint32_t seed);
double fractalNoise(double x, double y, std::uint32_t seed, int octaves);
std::uint32_t hashInts(std::uint32_t a, std::uint32_t b, std::uint32_t c);
double hashUnit(std::uint32_t a, std::uint32_t b, std::uint32_t c);  // in [0, 1)

Canvas crop(const Canvas& canvas, int x, int y, int width, int height);
void paste(Canvas& target, const Canvas& source, int x, int y);

// 24-bit uncompressed bottom-up BMP with a BITMAPINFOHEADER, rows padded to 4 bytes.
std::vector<std::uint8_t> encodeBmp(const Canvas& canvas);
// 16-bit PCM mono WAV; samples are clamped to [-1, 1].
std::vector<std::uint8_t> encodeWav(const std::vector<double>& samples, int sampleRate);
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace tavrin::gen
