/*
 * Declares the home page form. The two id lists are the state that every layout and drop handler
 * works from, and the public accessors expose the lists and the buttons by page id.
 */
#pragma once
// Home page: the modules the user may open, as large tiles (Common) and small icon
// buttons (Basic), rearranged by drag and drop and kept per login in "config.ini".
#include "page_form.h"
#include "shell_module_btn.h"
#include <QList>

class DropFrame;
class IconBtn;
class QButtonGroup;
class QGridLayout;

class CustomForm : public PageForm
{
    Q_OBJECT
public:
    // Checked only when a button is dropped onto the Common frame.
    static constexpr int kCommonCapacity = 8;

    explicit CustomForm(QWidget* parent = nullptr);
    ~CustomForm() override;

    void LoadBtnConfig();
    void SaveBtnConfig();
    void RefreshPage() override;
    void UpdateBtnLayout();

    QList<int> CommonList() const { return m_commonList; }
    QList<int> BaseList() const { return m_baseList; }
    // Out-of-range ids return null instead of indexing past the arrays.
    ModuleBtn* Tile(int id) const { return (id >= 0 && id < PAGE_BTN_COUNT) ? m_moduleBtns[id] : nullptr; }
    IconBtn* Icon(int id) const { return (id >= 0 && id < PAGE_BTN_COUNT) ? m_iconBtns[id] : nullptr; }

    // Both groups use the page id as the button id, so a group's id for a button is its page id.
    QButtonGroup* m_commonGroup = nullptr;
    QButtonGroup* m_basicGroup = nullptr;

public slots:
    void OnAddBtnToNormalFrame(PAGE_BTN_E enId);
    void changeNormalBtnPos(PAGE_BTN_E enId);
    void OnAddBtnToBaseFrame(PAGE_BTN_E enId);
    void changeBaseBtnPos(PAGE_BTN_E enId);

private:
    static QString GroupName(const std::string& server, const std::string& user);
    QPoint DropPoint(QWidget* frame) const;
    int ItemUnderPointer(QGridLayout* grid, QWidget* frame) const;
    void MoveBetween(QGridLayout* grid, QWidget* frame, QList<int>& target, QList<int>& source, PAGE_BTN_E id);
    void Swap(QGridLayout* grid, QWidget* frame, QList<int>& list, PAGE_BTN_E id);

    ModuleBtn* m_moduleBtns[PAGE_BTN_COUNT] = {};
    IconBtn* m_iconBtns[PAGE_BTN_COUNT] = {};
    // Page ids in on-screen order; position k is grid cell k/4, k%4.
    QList<int> m_commonList;
    // Page ids in on-screen order along the single Basic row.
    QList<int> m_baseList;
    DropFrame* m_normalFrame = nullptr;
    DropFrame* m_baseFrame = nullptr;
    QGridLayout* m_grid1 = nullptr;
    QGridLayout* m_grid3 = nullptr;
};
