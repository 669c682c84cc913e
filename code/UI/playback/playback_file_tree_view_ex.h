#pragma once
// View of the recording file tree: follows folding into its items and offers "Download" over
// the download cell of a row that has one.
#include <QModelIndex>
#include <QTreeView>

class FileTreeItem;

class FileTreeViewEx : public QTreeView
{
    Q_OBJECT
public:
    explicit FileTreeViewEx(QWidget* parent = nullptr);

    FileTreeItem* GetCurrentItem() const;

public slots:
    void on_collapsed(QModelIndex index);
    void on_expanded(QModelIndex index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
