#pragma once

class QTableView;

// Lets the user widen and narrow a list's first column by dragging, inside the rows, the
// boundary between the first two columns: the way a list without a heading row is
// resized. The last column keeps the rest of the width, at least a default column's width;
// the first column gets no narrower than the list's least section width.
void setColumnsResizableInRows(QTableView *list);
