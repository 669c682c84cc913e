#pragma once
// One pass over the temporary pictures: missing thumbnails are made, orphan ones deleted.
#include <QThread>

class QRecursiveMutex;

class PicTransferThread : public QThread
{
    Q_OBJECT
public:
    static constexpr int kThumbWidth = 174;
    static constexpr int kThumbHeight = 120;

    // mutex: held for the whole pass, so two passes never work on the folders at once.
    PicTransferThread(QObject* parent, QRecursiveMutex* mutex);

protected:
    void run() override;

private:
    QRecursiveMutex* m_mutex = nullptr;
};
