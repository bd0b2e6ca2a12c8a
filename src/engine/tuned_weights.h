// The weights of the Modern engine's evaluation, one row per rule family, in sixteenths of a
// point per unit of each feature (see tuned_evaluation.h for the features and their order).
// Written by hand from the output of tavrin-cli tune; read only by tuned_evaluation.cpp.
#pragma once

#include <array>
#include <cstdint>

namespace tavrin {

inline constexpr int EvalFamilyCount = 4;
inline constexpr int EvalFeatureCount = 21;

using EvalWeightRow = std::array<int32_t, EvalFeatureCount>;

// Order: Classic score (16 = as it is), man, king, trade, backed, supported, free run, promoting, imminent, tempo opening,
// tempo ending, back rank, centre, edge, man mobility, king mobility, trapped king,
// king diagonal, runaway, to move, lone kings.
inline constexpr std::array<EvalWeightRow, EvalFamilyCount> EvalWeights = {{
    // Short kings (a man is 160 points)
    {{16, 2271, -1866, 21, -284, -442, -703, -1731, 79, -1055, 226, -193, 189, -76, 4, 202, 606, -1137, -230, -197, 3}},
    // Flying kings, men capture forwards only (a man is 80 points)
    {{16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // Flying kings, men capture backwards too
    {{16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // Short kings that men cannot capture (a man is 160 points)
    {{16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
}};

}  // namespace tavrin
