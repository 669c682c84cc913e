#pragma once
// Header of the recording file tree: "Start Time", "Time Span", "Recording Type".
#include <QHeaderView>
#include <QPainter>

class FileTreeViewHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit FileTreeViewHeader(QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
