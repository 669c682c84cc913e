#pragma once
// The pane arrangement of every layout, read by the layout manager and, at build time, by the
// picture generator that draws the layout chooser's pictures from it.
// cells: rows of pane numbers, top to bottom, separated by "/"; a pane spanning several cells
// is written in each of them. square: an n x n grid of equal panes instead.

struct VideoLayoutCells
{
    int layout;
    int square;
    const char* cells;
};

inline constexpr VideoLayoutCells kVideoLayoutCells[] = {
    {0, 1, nullptr},
    {2, 0, "0 1 2/0 1 2/0 1 2"},
    {3, 2, nullptr},
    {4, 0, "0 1 1/0 1 1/0 2 3"},
    {7, 0, "0 1 2/0 1 3/0 1 4"},
    {8, 0, "0 0 1/0 0 2/3 4 5"},
    {9, 0, "0 1 2/0 3 4/0 5 6"},
    {10, 0, "0 0 0 1/0 0 0 2/0 0 0 3/4 5 6 7"},
    {11, 3, nullptr},
    {12, 0, "0 0 0 0 1/0 0 0 0 2/0 0 0 0 3/0 0 0 0 4/5 6 7 8 9"},
    {13, 0, "0 0 1 1/0 0 1 1/2 3 4 5/6 7 8 9"},
    {14, 0, "0 1 2 3/4 5 5 6/7 5 5 8/9 10 11 12"},
    {15, 4, nullptr},
    {16, 0, "0 1 2 3 4/5 6 6 6 7/8 6 6 6 9/10 6 6 6 11/12 13 14 15 16"},
    {17, 5, nullptr},
    {18, 0, "0 0 1 1 2 3 4/0 0 1 1 5 6 7/8 8 9 9 9 10 11/8 8 9 9 9 12 13/14 15 9 9 9 16 17/"
            "18 19 20 21 22 23 24/25 26 27 28 29 30 31"},
    {19, 6, nullptr},
    {20, 8, nullptr},
};

// Layouts without an arrangement of their own (1, 5, 6 ...) show the square of four.
constexpr int kVideoLayoutFallback = 3;
