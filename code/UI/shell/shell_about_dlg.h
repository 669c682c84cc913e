#pragma once
// About dialog: product name, version, hidden build line, mobile app code and copyright.
#include "dialog_ex.h"

class QLabel;
class QPushButton;
class QHBoxLayout;

class AboutDlg : public DialogEx
{
    Q_OBJECT
public:
    explicit AboutDlg(QWidget* parent);
    ~AboutDlg() override;

    static QString BuildName();
    static QString BuildLine();

public slots:
    void openUrl(QString url);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_lblVersion = nullptr;
    QLabel* m_lblOutVer = nullptr;
    QLabel* m_lblBuildTime = nullptr;
};
