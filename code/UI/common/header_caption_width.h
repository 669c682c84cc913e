#pragma once
// Width a horizontal header section needs to show its caption whole, with the style's padding.
class QHeaderView;

int HeaderCaptionWidth(QHeaderView* header, int logicalIndex);
