#pragma once
// Customer-service dialog: four contact cards.
#include "dialog_ex.h"

class CustomerServiceDlg : public DialogEx
{
    Q_OBJECT
public:
    explicit CustomerServiceDlg(QWidget* parent);
    ~CustomerServiceDlg() override;
};
