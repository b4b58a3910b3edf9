#pragma once

// A request to stop the work in progress (a store's page being read, a print run): Stop sets it,
// and it stays set until the work that honours it clears it. The window owns one and lends it to
// the readers and the print run; each tavisk-cli run and each test has its own.
class StopFlag
{
public:
    void request() { m_requested = true; }
    void clear() { m_requested = false; }
    bool isRequested() const { return m_requested; }

private:
    bool m_requested = false;
};
