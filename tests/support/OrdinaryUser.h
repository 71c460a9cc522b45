#pragma once

#include <functional>
#include <string>

// Root ignores file permissions. As root, body runs in a forked child that first becomes the
// user nobody; otherwise it runs here. Returns what body wrote on standard error, and its result
// in result (-1 when the child could not become an ordinary user or did not end normally).
std::string runAsOrdinaryUser(const std::function<int()>& body, int& result);

// Lets an ordinary user into dir and write there (the scratch directories are the owner's only).
void openToOrdinaryUsers(const std::string& dir);
