#pragma once

#include <QObject>
#include <QPointer>

// A child object (a window, a page, a menu) that its owner keeps for as long as the owner lives:
// it goes with the owner, before anything the owner declared earlier, such as the quote it
// shows. Qt may delete it first (a window that deletes itself on close); it is then simply
// gone. Qt's parent keeps placing it (stacking, focus, the layout); this decides when it goes.
template <class T> class OwnedChild
{
public:
    OwnedChild() = default;
    OwnedChild(const OwnedChild &) = delete;
    OwnedChild &operator=(const OwnedChild &) = delete;
    ~OwnedChild() { reset(); }

    // Takes the object, letting go of the one held before.
    OwnedChild &operator=(T *object)
    {
        if (object != m_object.data()) {
            reset();
            m_object = object;
        }
        return *this;
    }

    void reset()
    {
        // The pointer is cleared before the object goes, so nothing reaches it while it does.
        T *object = m_object.data();
        m_object.clear();
        delete object;
    }

    T *data() const { return m_object.data(); }
    T *operator->() const { return m_object.data(); }
    T &operator*() const { return *m_object; }
    explicit operator bool() const { return !m_object.isNull(); }
    operator T *() const { return m_object.data(); }

private:
    QPointer<T> m_object;
};
