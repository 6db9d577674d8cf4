import { create } from 'zustand';
import { readStored, writeStoredQuietly } from './localStore';

export const THEME_MODES = ['light', 'dark', 'system'] as const;
export type ThemeMode = (typeof THEME_MODES)[number];
export const FONT_SIZES = ['sm', 'md', 'lg'] as const;
export type FontSizeKey = (typeof FONT_SIZES)[number];

export interface ThemeSettings {
  mode: ThemeMode;
  palette: string;
  fontSize: FontSizeKey;
  brandMark: string;
}

export const DEFAULT_THEME_SETTINGS: ThemeSettings = {
  mode: 'dark',
  palette: 'americana',
  fontSize: 'md',
  brandMark: 'ink',
};

export const THEME_STORAGE_KEYS: Record<keyof ThemeSettings, string> = {
  mode: 'quillo.theme.mode',
  palette: 'quillo.theme.palette',
  fontSize: 'quillo.theme.fontSize',
  brandMark: 'quillo.theme.brandMark',
};

/** The theme fields of the service's preferences that the theme store adopts. */
export interface ThemePreferenceFields {
  themeMode?: string | null;
  colorPalette?: string | null;
  fontSize?: string | null;
  brandMark?: string | null;
}

interface ThemeState extends ThemeSettings {
  isHydrated: boolean;
  hydrate: () => void;
  setTheme: (fields: Partial<ThemeSettings>) => void;
  adoptServerPreference: (preferences: ThemePreferenceFields) => void;
}

function isThemeMode(value: unknown): value is ThemeMode {
  return typeof value === 'string' && (THEME_MODES as readonly string[]).includes(value);
}

function isFontSize(value: unknown): value is FontSizeKey {
  return typeof value === 'string' && (FONT_SIZES as readonly string[]).includes(value);
}

function nonEmpty(value: string | null | undefined): value is string {
  return typeof value === 'string' && value !== '';
}

export const useThemeStore = create<ThemeState>((set, get) => ({
  ...DEFAULT_THEME_SETTINGS,
  isHydrated: false,
  hydrate: () => {
    try {
      const mode = readStored(THEME_STORAGE_KEYS.mode);
      const palette = readStored(THEME_STORAGE_KEYS.palette);
      const fontSize = readStored(THEME_STORAGE_KEYS.fontSize);
      const brandMark = readStored(THEME_STORAGE_KEYS.brandMark);
      set({
        mode: isThemeMode(mode) ? mode : DEFAULT_THEME_SETTINGS.mode,
        fontSize: isFontSize(fontSize) ? fontSize : DEFAULT_THEME_SETTINGS.fontSize,
        palette: palette ?? DEFAULT_THEME_SETTINGS.palette,
        brandMark: brandMark ?? DEFAULT_THEME_SETTINGS.brandMark,
        isHydrated: true,
      });
    } catch {
      set({ isHydrated: true });
    }
  },
  setTheme: (fields) => {
    const given = Object.fromEntries(
      Object.entries(fields).filter(([key, value]) => key in THEME_STORAGE_KEYS && typeof value === 'string'),
    ) as Partial<ThemeSettings>;
    set(given);
    for (const [key, value] of Object.entries(given)) {
      writeStoredQuietly(THEME_STORAGE_KEYS[key as keyof ThemeSettings], value);
    }
  },
  adoptServerPreference: (preferences) => {
    const current = get();
    const next: ThemeSettings = {
      mode: isThemeMode(preferences.themeMode) ? preferences.themeMode : current.mode,
      palette: nonEmpty(preferences.colorPalette) ? preferences.colorPalette : current.palette,
      fontSize: isFontSize(preferences.fontSize) ? preferences.fontSize : current.fontSize,
      brandMark: nonEmpty(preferences.brandMark) ? preferences.brandMark : current.brandMark,
    };
    const unchanged = (Object.keys(next) as Array<keyof ThemeSettings>).every((key) => next[key] === current[key]);
    if (!unchanged) get().setTheme(next);
  },
}));
