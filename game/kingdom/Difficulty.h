#pragma once

// How hard the kingdom plays. The numbers are fixed; the options row stores the member's name.
enum class Difficulty : int { PACIFIC = 0, NORMAL = 1, HARD = 2, EASY = 3 };
