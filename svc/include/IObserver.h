#pragma once

// Observer of service events; Update is called on a library thread.
template <typename T>
class IObserver
{
public:
    virtual void Update(T* data) = 0;
    virtual ~IObserver() = default;
};
