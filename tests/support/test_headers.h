// What nearly every test includes, precompiled once for all the test programs (cmake/aero.cmake).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/game.h"
