// The Appearance Pak's controls are added here.
