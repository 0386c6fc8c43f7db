// The choices a screen update weighs by their bytes, each with a name of
// its own: the pen a blank is drawn in, rewriting against moving, erasing
// a run of blanks, the clear and its background, and the pen left at a
// shown cursor. Each appends to the scene's bytes and keeps its terminal
// state up to date when it acts.
#pragma once
#include "platform/terminal/render/update_scene.h"

enum { LONGEST_REWRITE = 16 };  // unchanged cells worth sending again instead of moving

// The style to draw or erase a blank in: a blank shows only what fills it
// (its background, or in reverse its foreground), reverse and underline,
// so the rest stays as the pen has it, and a foreground that only blanks
// would follow is never sent. Where the pen must change for the blank
// anyway, the rest is taken from next, the glyph drawn after it in the
// same fill (null: none), which then needs no change of its own.
CellStyle blank_pen(const CellStyle& wanted, const Pen& pen, ColourDepth depth, const CellStyle* next = nullptr);
// The style of the first glyph still to draw on the row from column on,
// before columns; false when only blanks are left to draw there.
bool next_glyph(const UpdateScene& scene, int row, int column, int columns, CellStyle* style);

// Moves the cursor to the cell, the shortest way the entry has.
void move_to(UpdateScene* scene, int row, int column);
// Sends the cells between the cursor and the cell again, and sets the pen
// to style, where that is shorter than moving there and setting the pen.
bool rewrite_to(UpdateScene* scene, int row, int column, const CellStyle& style);
// The cursor on the cell and the pen in style: by rewriting or by moving.
void reach(UpdateScene* scene, int row, int column, const CellStyle& style);

// Erases a run of blanks from the cell on, all alike and erasable, where
// that is shorter than sending the ones that need it and moving over the
// rest; *next is then the column after the run.
bool erase_run(UpdateScene* scene, int row, int column, int columns, int* next);

// The clear that starts a repaint: a reset, then the clear in the
// background of the most blanks that it leaves as they are to be; on a
// terminal larger than the page, in the terminal's own background, which
// is all the rest of it ever shows.
void clear_screen(UpdateScene* scene, int rows, int columns);

// Where the cursor is shown a field is typed in: the pen is left in the
// look of the cell under it, so the first key typed needs no change.
void pen_for_typing(UpdateScene* scene, int row, int column);
