#pragma once
// Playing checked channels in a wall window, on the stream the user picks.
#include <QList>

class WallPane;

class WallBatchPlay
{
public:
    // Asks for the stream, then plays the channels in the pane (over its whole screen when
    // screen); false when the user cancelled.
    static bool Run(WallPane* pane, const QList<qint64>& ids, bool screen);
};
