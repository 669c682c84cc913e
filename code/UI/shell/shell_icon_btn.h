#pragma once
// Small module button of the home page's Basic frame: the module's icon over its name.
#include "shell_module_btn.h"
#include <QLabel>

class IconBtn : public ModuleTile
{
    Q_OBJECT
public:
    IconBtn(PAGE_BTN_E id, QWidget* parent);
    ~IconBtn() override;

private:
    QLabel* m_name = nullptr;
};
