#pragma once
// Records of device discovery: a device that answered a probe, the marker naming a found
// device, and the new network address given to it.
#include <string>
#include <cstdint>

class CDiscoveryBean
{
public:
    std::string strIp;
    std::string strModel;
    std::string strConfig;       // device configuration text
    std::string strSerial;
    std::string strVersion;
    std::string strIdentity;     // the device's identity text (passed on in CDeviceMarker)
    std::string strMac;
    std::string strDevType;      // "PMR" for a decoding unit
    int32_t nPort = 0;           // web port

    // The same device: same serial number and identity text.
    bool operator==(const CDiscoveryBean& other) const
    {
        return strSerial == other.strSerial && strIdentity == other.strIdentity;
    }
    bool operator!=(const CDiscoveryBean& other) const { return !(*this == other); }
};

// A found device whose address is changed.
class CDeviceMarker
{
public:
    std::string strSerial;
    std::string strIdentity;
    std::string strIp;
    int32_t nPort = 0;
};

// New network address of a found device (UTF-8 dotted texts).
class CDeviceAddrBean
{
public:
    std::string strIp;
    std::string strMask;
    std::string strGateway;
};
