// The weights of the Modern engine's evaluation, one row per rule family, in 1/64 of a point
// per unit of each feature (see tuned_evaluation.h for the features and their order).
// Written by hand from the output of tavrin-cli tune; read only by tuned_evaluation.cpp.
#pragma once

#include <array>
#include <cstdint>

namespace tavrin {

inline constexpr int EvalFamilyCount = 4;
inline constexpr int EvalFeatureCount = 27;

using EvalWeightRow = std::array<int32_t, EvalFeatureCount>;

// Each row is scaled so that a man is worth 80 points times the man weight in all, the Classic
// score's part and the man feature's together. Order: the Classic score (64 = as it is), man,
// king, trade, backed, supported, free run, promoting, imminent, tempo opening, tempo ending,
// back rank, centre, edge, man mobility, king mobility, trapped king, king diagonal, runaway,
// to move, lone kings, king ending, main road, held ending, imbalance, lead against kings, race.
inline constexpr std::array<EvalWeightRow, EvalFamilyCount> EvalWeights = {{
    // Short kings
    {{45, 3039, -1354, 249, -1535, -499, -397, -1560, -358, -680, 580, 0, 309, 0, 0, 330, 23, -1985, 395, 0, 233, 0, 0, 0, 0, 0, 0}},
    // Flying kings, men capture forwards only
    {{32, 2560, 3840, 0, -960, -1600, 0, 0, 0, 0, 0, 0, 320, 0, 0, 320, 0, 0, 0, 320, 0, 0, 0, -2560, -160, 0, 0}},
    // Flying kings, men capture backwards too
    {{37, 2194, 0, 256, -960, -1600, 0, 0, 0, 0, 0, 0, 320, 0, 320, 320, 0, 0, 0, 0, 0, 0, 0, -2560, -160, 0, 0}},
    // Short kings that men cannot capture
    {{52, 1867, 3745, 85, -755, -435, 396, -530, -108, -1553, 1299, 1497, 569, 0, 1207, 583, -209, -2302, 281, 0, 955, 0, 0, 0, 0, 0, 0}},
}};

}  // namespace tavrin
