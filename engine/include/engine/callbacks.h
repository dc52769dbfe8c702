#pragma once
// Native callbacks by name, so the host and tests reach the same code the Java side calls.
#include <functional>
#include <string>
#include <vector>

namespace engine {

using NativeCallback = std::function<void(const std::string& text)>;

void registerNativeCallback(const std::string& name, NativeCallback fn);
// False when no callback has that name.
bool invokeNativeCallback(const std::string& name, const std::string& text);
std::vector<std::string> nativeCallbackNames();

}  // namespace engine
