#pragma once
// Container of the blacklist and whitelist face record pages.
#include <QWidget>

class FaceRecordForm : public QWidget
{
    Q_OBJECT
public:
    explicit FaceRecordForm(QWidget* parent = nullptr);
    ~FaceRecordForm() override;
};
