/*
 * Hides the horizontal header's sort indicator each time a header section is pressed.
 */
#include "alarmhistory_viewex.h"
#include <QHeaderView>

AlarmHistoryViewEx::AlarmHistoryViewEx(QWidget* parent)
    : TableViewEx(parent)
{
    connect(horizontalHeader(), &QHeaderView::sectionPressed, this, &AlarmHistoryViewEx::onHeaderClicked);
}

void AlarmHistoryViewEx::onHeaderClicked(int)
{
    horizontalHeader()->setSortIndicatorShown(false);
}
