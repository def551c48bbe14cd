// The player's start-up: title and the eight windows in their order.
#pragma once

class TApplication;

void CreateKestrovaForms(TApplication &application);
