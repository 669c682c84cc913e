#pragma once
// Passenger counting page.
#include "page_form.h"
#include "svc_types.h"
#include <list>

class PassengerForm : public PageForm
{
    Q_OBJECT
public:
    explicit PassengerForm(QWidget* parent = nullptr);
    void RefreshPage() override;
};
