#pragma once
// Home page: the module buttons the build and the user's permissions allow.
#include "page_form.h"

class QButtonGroup;
class QFrame;
class QGridLayout;

class CustomForm : public PageForm
{
    Q_OBJECT
public:
    explicit CustomForm(QWidget* parent = nullptr);
    void RefreshPage() override;
    QButtonGroup* BaseGroup() const { return m_baseGroup; }
    QButtonGroup* CommonGroup() const { return m_commonGroup; }
    static QString ModuleName(int btn);

private:
    QFrame* m_baseFrame = nullptr;
    QFrame* m_commonFrame = nullptr;
    QGridLayout* m_baseGrid = nullptr;
    QButtonGroup* m_baseGroup = nullptr;
    QButtonGroup* m_commonGroup = nullptr;
};
