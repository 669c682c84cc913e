#pragma once
// Check box of one alarm level: the level's text followed by a square in its colour.
#include <QWidget>

class CustomCheck;
class QFrame;
class QHBoxLayout;

namespace Ui {
struct AlarmLevelCheck
{
    QHBoxLayout* horizontalLayout = nullptr;
    ::CustomCheck* oCheck = nullptr;
    QFrame* frame = nullptr;

    void setupUi(QWidget* w);
};
} // namespace Ui

class AlarmLevelCheck : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmLevelCheck(int level, QWidget* parent = nullptr);
    ~AlarmLevelCheck() override;

    bool isChecked() const;
    void setChecked(bool on);   // emits nothing
    int Level() const { return m_level; }

signals:
    // The operator clicked the box.
    void clicked();

private:
    Ui::AlarmLevelCheck* ui = nullptr;
    int m_level = 0;
};
