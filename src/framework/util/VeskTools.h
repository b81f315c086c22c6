// Small tools for texts, the object tree and the device.
#pragma once

#include <chrono>
#include <span>
#include <string>
#include <string_view>

#include "platform/audio/AudioSource.h"
#include "platform/core/Format.h"
#include "platform/core/Names.h"
#include "platform/core/Object.h"

namespace Kelvane::VeskTools {

// Texts.

/// Composite formatting. A bad format comes back with a red "#err" behind it, so that it shows on screen.
std::string TryFormat(std::string_view format, std::span<const FormatArgument> args);

template <std::convertible_to<FormatArgument>... Args>
std::string TryFormat(std::string_view format, const Args&... args) {
  const std::array<FormatArgument, sizeof...(Args)> list{FormatArgument(args)...};
  return TryFormat(format, std::span<const FormatArgument>(list));
}

/// The first word and the initials of the next two; "null" for an empty name.
std::string PlayerFullNameToShortName(std::string_view fullName);

template <class Enum>
Enum ToEnum(std::string_view strEnumValue, Enum defaultValue) {
  return ParseEnum<Enum>(strEnumValue).value_or(defaultValue);
}

std::string Md5Sum(std::string_view strToEncrypt);

/// Whether the code point is a letter of a right-to-left script.
bool CheckRTL(int c);

// The object tree.

/// The first T on `root` or below it, inactive ones included, whose object has that name; any name if it is empty.
template <class T>
T* Find(const Object& root, std::string_view name) {
  return root.FindInChildren<T>([name](const T& each) { return name.empty() || each.Owner().name == name; });
}

/// The first direct child of that name.
Object* Find(const Object& root, std::string_view name);
/// A direct child of that name, else the first that a child has in the same way.
Object* GetChildByName(const Object& go, std::string_view name);
/// GetChildByName for each step of a path such as "Panel.Button".
Object* GetChildByPath(const Object& go, std::string_view path);
/// Compares for a sort by descending name.
int SortByNameInverse(const Object& a, const Object& b);

/// Detaches the object at once and destroys it at the end of the frame. Null is fine.
void Destroy(Object* obj);
void Destroy(Component* obj);
void DestroyAllChildren(Object& parent);

// Numbers. Both limits act on the size and keep the sign; 0 stays 0.

float GetLimitedValueIfGreater(float value, float limit);
float GetLimitedValueIfLess(float value, float limit);

std::chrono::sys_time<std::chrono::milliseconds> FromMillisecondsSinceUnixEpoch(std::int64_t milliseconds);

/// Plays the clip on an object of its own, which is destroyed when the clip has ended.
AudioSource& PlayAudioClip(std::shared_ptr<AudioClip> clip, float volume, float pan);

// Mail.

bool IsValidEmail(std::string_view email);

/// Mails the player his user id in the background, through the relay that mail.json in the configuration folder
/// names. False, with a line in the log, when there is no relay or the address or id could smuggle in a header.
bool SendMail(const std::string& email, const std::string& userID);

// The device.

std::string GetAndroidAdMobID();
std::string_view Get2LetterISOCodeFromSystemLanguage();

}  // namespace Kelvane::VeskTools
