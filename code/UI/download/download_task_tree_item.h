#pragma once
// One row of the batch-configuration tree: a task row or one of its channel rows.
#include <QList>
#include <QString>
#include <QVariant>
#include "svc_types.h"

class TaskTreeItem
{
public:
    explicit TaskTreeItem(TaskTreeItem* parent = nullptr);
    TaskTreeItem(const TaskTreeItem& other);
    TaskTreeItem& operator=(const TaskTreeItem& other);
    ~TaskTreeItem();

    void AppendChild(TaskTreeItem* child);
    void PrependChild(TaskTreeItem* child);
    void RemoveChild(TaskTreeItem* child);
    TaskTreeItem* Child(int row) const;
    int ChildCount() const;
    TaskTreeItem* Parent() const;
    int Row() const;
    bool HasChildren() const;
    void SetExpanded(bool expanded);
    QVariant Data(int column) const;

    TaskTreeItem* parent = nullptr;
    QList<TaskTreeItem*> children;   // owned
    int kind = 0;
    int taskId = 0;
    QString label;
    QString devType;
    QString address;
    int progress = 0;
    QString statusText;
    int status = 0;      // 0 succeeded, 1 waiting, 2 failed
    CHN_ID chnId = 0;
    bool expanded = false;
    int taskKind = 0;    // 2 recording-schedule configuration
};
