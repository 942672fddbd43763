// The text cursor: its shape and where it stands (column and row from 1).
#pragma once

enum class CursorShape { hidden, normal };

struct Cursor {
    CursorShape shape = CursorShape::normal;
    int column = 1;
    int row = 1;
};
