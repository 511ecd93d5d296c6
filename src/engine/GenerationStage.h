#pragma once

// The four stages of a run, in the order they run, each named after its result.
enum class GenerationStage { Matrice = 0, Integrali = 1, Condizionate = 2, Ridotte = 3 };

inline constexpr int kGenerationStageCount = 4;
