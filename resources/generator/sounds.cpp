#include "sounds.h"

#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace tavrin::gen {

namespace {

constexpr double Pi = 3.14159265358979323846;

struct Partial {
    double frequency;
    double amplitude;
    double decay;  // seconds for the amplitude to fall by e
};

// A sum of exponentially decaying partials struck at start (seconds), with a few samples of
// attack so the sound starts without a click.
void strike(std::vector<double>& samples, double start, const std::vector<Partial>& partials, double attack) {
    auto first = static_cast<std::size_t>(start * SoundRate);
    for (std::size_t i = first; i < samples.size(); ++i) {
        double t = double(i - first) / SoundRate;
        double envelope = std::min(1.0, t / attack);
        double v = 0;
        for (const Partial& p : partials) v += p.amplitude * std::exp(-t / p.decay) * std::sin(2 * Pi * p.frequency * t);
        samples[i] += envelope * v;
    }
}

// Fades the last part to silence and scales the peak to the given level.
void finish(std::vector<double>& samples, double fadeSeconds, double peak) {
    auto fade = static_cast<std::size_t>(fadeSeconds * SoundRate);
    for (std::size_t k = 0; k < fade && k < samples.size(); ++k) {
        samples[samples.size() - 1 - k] *= double(k) / fade;
    }
    double highest = 0;
    for (double s : samples) highest = std::max(highest, std::abs(s));
    if (highest > 0) {
        for (double& s : samples) s *= peak / highest;
    }
}

std::vector<double> silence(double seconds) {
    return std::vector<double>(static_cast<std::size_t>(seconds * SoundRate), 0.0);
}

}  // namespace

std::vector<double> makeMoveClick() {
    std::vector<double> samples = silence(0.12);
    // the knock of a hardwood piece on a board: a few damped body modes and a short burst of noise
    strike(samples, 0.0, {{620, 0.5, 0.018}, {1280, 0.45, 0.012}, {2350, 0.3, 0.007}, {3900, 0.15, 0.004}}, 0.0004);
    double lowPass = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double t = double(i) / SoundRate;
        double noise = hashUnit(static_cast<std::uint32_t>(i), 7u, 134u) * 2 - 1;
        lowPass += 0.35 * (noise - lowPass);
        samples[i] += 0.5 * lowPass * std::min(1.0, t / 0.0006) * std::exp(-t / 0.004);
    }
    finish(samples, 0.03, 0.7);
    return samples;
}

std::vector<double> makeWinChime() {
    std::vector<double> samples = silence(0.75);
    // two bell strokes a fifth apart, with the slightly stretched partials of a bell
    auto bell = [](double f, double a) {
        return std::vector<Partial>{{f, a, 0.35}, {f * 2.01, a * 0.45, 0.18}, {f * 3.03, a * 0.2, 0.1}, {f * 4.1, a * 0.1, 0.06}};
    };
    strike(samples, 0.0, bell(1046.5, 0.6), 0.002);
    strike(samples, 0.16, bell(1568.0, 0.55), 0.002);
    finish(samples, 0.12, 0.6);
    return samples;
}

std::vector<double> makeGameEndTone() {
    std::vector<double> samples = silence(0.7);
    // a soft falling pair of notes with a slow attack, like a felted mallet
    strike(samples, 0.0, {{523.25, 0.5, 0.3}, {1046.5, 0.08, 0.15}}, 0.02);
    strike(samples, 0.2, {{392.0, 0.55, 0.32}, {784.0, 0.08, 0.16}}, 0.025);
    finish(samples, 0.15, 0.5);
    return samples;
}

}  // namespace tavrin::gen
