#pragma once
// Records of the download family: download tasks and recording-schedule job results.
#include <cstdint>
#include <string>
#include "svc_types.h"
#include "svc_rec_common.h"   // CBatchTaskInfoBean

enum tagDownloadSpeed
{
    DOWNLOAD_SPEED_NORMAL = 0,
    DOWNLOAD_SPEED_HIGH = 1,
    DOWNLOAD_SPEED_TOP = 2
};

// States of a download task (0 and 3 count as running).
enum DOWNLOAD_TASK_STATE_E
{
    DOWNLOAD_STATE_DOWNLOADING = 0,
    DOWNLOAD_STATE_FINISHED = 1,
    DOWNLOAD_STATE_STOPPED = 2,
    DOWNLOAD_STATE_WAITING = 3,
    DOWNLOAD_STATE_NO_RECORDING = 4,
    DOWNLOAD_STATE_FAILED = 5        // the file could not be written; nothing is left
};

class CDownloadTaskBean : public CBatchTaskInfoBean
{
public:
    CDownloadTaskBean() = default;
    CDownloadTaskBean(const CDownloadTaskBean&) = default;
    CDownloadTaskBean& operator=(const CDownloadTaskBean&) = default;
    ~CDownloadTaskBean() override = default;

    long long llDownloadedSize = 0;   // bytes written so far
    CHN_ID chnId = 0;
    N_TIME_T beginTime = 0;
    N_TIME_T endTime = 0;
    uint32_t nDownloadedSec = 0;      // seconds of the range written so far
    uint32_t nRemainSec = 0;          // seconds of the range still to come
    std::string strFolder;            // local 8-bit encoding, trailing "/"
    std::string strFileName;          // local 8-bit encoding, inside strFolder
    int nErrorCode = 0;               // why a failed task ended (a result code)
};

// One channel's result of a recording-schedule configuration job (event 69, sub-kind 3).
class CNewSubRecplanBean
{
public:
    uint32_t taskId = 0;
    CHN_ID chnId = 0;
    int32_t result = 0;
};
