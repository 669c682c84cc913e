#pragma once
// Node of every resource tree: its data record, display data and per-node view state.
#include <QList>
#include <QMetaType>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QVector>
#include "common_pinyin_manager.h"

// Node kinds as single bits, combined into masks.
enum TREE_NODE_TYPE_E {
    TREE_NODE_ORG = 0x1,                // organisation
    TREE_NODE_FOLDER = 0x2,             // favourites folder, history folder
    TREE_NODE_DEVICE = 0x4,
    TREE_NODE_CHANNEL = 0x8,            // video channel
    TREE_NODE_DEC_OUTPUT = 0x10,        // channel kind 1, decoding output
    TREE_NODE_ALARM_IN = 0x20,          // channel kinds 2 and 9
    TREE_NODE_ALARM_OUT = 0x40,         // channel kind 3
    TREE_NODE_ALARM_POINT = 0x100,      // channel kind 6
    TREE_NODE_DOOR = 0x200,             // channel kind 7
    TREE_NODE_AUDIO = 0x400,            // channel kind 4
    TREE_NODE_AUDIO_EX = 0x800,         // channel kind 4 with its flag set
    TREE_NODE_ALARM_TYPE_GROUP = 0x1000,
    TREE_NODE_ALARM_TYPE = 0x2000,
    TREE_NODE_SEQUENCE = 0x4000,        // sequence resource (patrol)
    TREE_NODE_HOT_SPOT = 0x8000,        // hot spot on a map
    TREE_NODE_MAP = 0x10000,            // map or hot zone
    TREE_NODE_ALARM_WALL_TASK = 0x20000,
    TREE_NODE_WALL_SCENE = 0x40000,
    TREE_NODE_LOCAL_INPUT = 0x80000,    // decoder output in a wall's local channel tree
    TREE_NODE_DEV_GROUP = 0x100000,     // organisation of kind 2
    TREE_NODE_ANY = 0x10000000
};
Q_DECLARE_METATYPE(TREE_NODE_TYPE_E)

// A status counts as online when it is 0, 2014 or 5095.
inline bool IsOnlineStatus(int status)
{
    return status == 0 || status == 2014 || status == 5095;
}

class CTreeItemBean
{
public:
    QVariant value = QVariant(int(0)); // identifier of what the node stands for
    QString text;                      // shown, tool tip, filtered
    PinyinList pinyin;                 // compared when siblings are sorted
    int status = 0;                    // 0, 2014 and 5095 count as online
    int sortValue = 0;                 // first sort key among the children of a device
    QList<QString> textList;           // extra texts a tree keeps with the node
    int nodeType = TREE_NODE_ANY;      // TREE_NODE_TYPE_E

    CTreeItemBean() = default;
    CTreeItemBean(const CTreeItemBean&) = default;
    CTreeItemBean& operator=(const CTreeItemBean&) = default;
    virtual ~CTreeItemBean() = default;
};

class TreeNodeButton
{
public:
    int id = 0;    // reported by click_left_button and mouse_over_button
    QString icon;  // image while the pointer is not over the button

    TreeNodeButton() = default;
    TreeNodeButton(int i, const QString& ic) : id(i), icon(ic) {}
};

class TreeItem
{
public:
    explicit TreeItem(TreeItem* parent = nullptr);
    virtual ~TreeItem();
    TreeItem(const TreeItem&) = delete;
    TreeItem& operator=(const TreeItem&) = delete;

    void AppendChild(TreeItem* child);
    void RemoveChild(TreeItem* child);
    TreeItem* Child(int row) const;
    int ChildCount() const { return m_children.size(); }
    bool HasChildren() const { return !m_children.isEmpty(); }
    TreeItem* Parent() const { return m_parent; }
    int Row() const;
    QVariant Data(int column) const;

    void SetBean(const CTreeItemBean& bean);
    void SetExpanded(bool expanded) { this->expanded = expanded; }
    void SetButtons(const QList<TreeNodeButton>& buttons) { this->buttons = buttons; }
    void SetButtonIcons(const QList<QString>& icons) { activeIcons = icons; }
    void SetHoveredButton(int index) { hoveredButton = index; }

    CTreeItemBean bean;
    QList<TreeNodeButton> buttons;   // hover buttons
    QList<QString> activeIcons;      // image of button k while the pointer is over it
    bool expanded = false;
    QRect paintedRect;               // cell as last painted
    int buttonsLeft = 0;             // x where the hover buttons began when last painted
    QString icon;                    // node image
    QList<QString> statusIcons;      // images painted over the node image
    bool highlighted = false;
    int hoveredButton = -1;

private:
    friend class TreeModel;
    TreeItem* m_parent = nullptr;
    QList<TreeItem*> m_children;
    QVector<TreeItem*> m_shown;   // the children the model's filter shows, while it hides some
    mutable int m_row = -1;       // position hint, checked before use
    mutable int m_shownRow = -1;  // position hint among the parent's shown children
    bool m_hidden = false;        // hidden by the model's filter
    bool m_partial = false;       // m_shown holds the shown children
};
