#pragma once
// Device address field: an IP address or a host name, up to 128 characters.
#include "custom_edit.h"
#include <QWidget>

class DevAddrEdit : public CustomEdit
{
    Q_OBJECT
public:
    explicit DevAddrEdit(QWidget* parent = nullptr);
};
