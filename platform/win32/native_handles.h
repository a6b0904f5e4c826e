// Conversions between the ports' opaque handles and the native handles they stand for. Only the
// Win32 adapter sees both sides; a port handle is the native handle's value, never a copy.
#pragma once

#include <windows.h>

#include "platform/canvas.h"
#include "platform/shell.h"

namespace platform {

inline HWND native_window(WindowHandle window) {
  return reinterpret_cast<HWND>(window);
}
inline WindowHandle port_window(HWND window) {
  return reinterpret_cast<WindowHandle>(window);
}
inline HDC native_dc(DeviceContext dc) {
  return reinterpret_cast<HDC>(dc);
}
inline DeviceContext port_dc(HDC dc) {
  return reinterpret_cast<DeviceContext>(dc);
}

}  // namespace platform
