#pragma once
// The blacklist and whitelist alarm record pages as the two tabs of one tab widget.
#include <QWidget>

class FaceRecordBlack;
class FaceRecordWhite;
class QTabWidget;

class FaceRecordForm : public QWidget
{
    Q_OBJECT
public:
    explicit FaceRecordForm(QWidget* parent = nullptr);
    ~FaceRecordForm() override;

    // Both pages back to their opening look, without a query.
    void ResetPage();

private:
    QTabWidget* tabWidget = nullptr;
    FaceRecordBlack* oBlackRecForm = nullptr;
    FaceRecordWhite* oWhiteRecForm = nullptr;
};
