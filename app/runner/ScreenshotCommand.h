#pragma once
// The scenario command `screenshot FILE [WIDTHxHEIGHT]`: renders the current frame with SDL's software
// renderer and
// writes it as a PNG, with no display needed. Builds without the front end report it as unavailable.

class ScenarioRunner;

/// Registers `screenshot`; pictures are width x height unless a line gives its own size.
void AddScreenshotCommand(ScenarioRunner& runner, int width = 1280, int height = 720);
