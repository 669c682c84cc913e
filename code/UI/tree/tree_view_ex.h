#pragma once
// View of every TreeModel tree: presses, double clicks, hover buttons and drags of nodes.
#include <QTreeView>
#include "tree_item.h"

class QMimeData;

class TreeViewEx : public QTreeView
{
    Q_OBJECT
public:
    explicit TreeViewEx(QWidget* parent = nullptr);

    void SetDragEnable(bool enable, bool dragOffline, bool dragParents);
    void SetButtonsFromRight(bool fromRight) { m_buttonsFromRight = fromRight; }
    void SetExpandAll(bool expandAll) { m_expandAll = expandAll; }
    bool IsExpandAll() const { return m_expandAll; }
    void SetClickExpand(bool clickExpand);
    TreeItem* GetCurrentItem() const;

    // Index into the node's hover buttons under viewport x, or -1.
    int HitButton(const TreeItem* item, int x) const;
    // Id of the hover button under viewport x, or -1.
    long ButtonIdAt(const TreeItem* item, int x) const;

    // What a drag started now would carry, with its image; null data when nothing may be dragged.
    struct DragData
    {
        QMimeData* mime = nullptr;
        QString pixmap;
        bool checkedChannels = false; // a drag of the checked video channels
    };
    DragData BuildDragData();
    // The identifiers a drag of checked channels points at; valid until the drag ends.
    const QList<long long>& DragIds() const { return m_dragIds; }

    // Queues a full relayout, so that expansions are only recorded until it runs.
    void ScheduleLayout() { scheduleDelayedItemsLayout(); }
    // Runs a queued relayout now, so that scroll ranges are known.
    void DoItemsLayout();

signals:
    void click_left_button(long button, QModelIndex& index);
    void click_right_button(QVariant value, TREE_NODE_TYPE_E type, QPoint pos);
    void mouse_double_click(QModelIndex& index);
    void mouse_over_button(int button);

public slots:
    void on_collapsed(const QModelIndex& index);
    void on_expanded(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;

private:
    void StartDrag();

    QPoint m_pressPos;
    int m_lastButton = -1;
    bool m_dragEnabled = false;
    bool m_dragOffline = false;
    bool m_dragParents = false;
    bool m_buttonsFromRight = false;
    bool m_expandAll = false;
    bool m_clickExpand = false;
    QList<long long> m_dragIds;
};
