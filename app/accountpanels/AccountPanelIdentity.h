// What an account panel tells the frame about itself, in its class body: its number `id`, and
// itself as its identity.
#pragma once

#define KORVIX_PANEL_IDENTITY(id)                                \
  PanelId GetPanelId() const override { return id; }             \
  IPanelIdentity* GetPanelIdentity() override { return this; }   \
  IPanelIdentity* GetIdentityObject() override { return this; }
