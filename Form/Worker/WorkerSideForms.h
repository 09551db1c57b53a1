#pragma once

// Registers the card-change, showcase-worker and technician-room windows the menu opens.
void RegisterWorkerSideForms();
