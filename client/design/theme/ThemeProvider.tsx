import { createContext, useContext, useMemo, type ReactNode } from 'react';
import { createTheme, type Theme } from './createTheme';
import { useRevealTabbedFocus } from '../kit/focusRoom';
import { DEFAULT_PALETTE, type ColorScheme } from './palettes';
import { useDocumentFocusRing } from './useDocumentFocusRing';
import { useMediaQuery } from './useMediaQuery';

export type ThemeMode = 'light' | 'dark' | 'system';

const fallbackTheme = createTheme(DEFAULT_PALETTE, 'dark');
const ThemeContext = createContext<Theme>(fallbackTheme);

/** "system" follows the web view's colour scheme; no answer means dark. */
export function useResolvedScheme(mode: ThemeMode): ColorScheme {
  const systemLight = useMediaQuery('(prefers-color-scheme: light)', false, false);
  if (mode === 'light' || mode === 'dark') return mode;
  return systemLight ? 'light' : 'dark';
}

export interface ThemeProviderProps {
  mode?: ThemeMode;
  palette?: string;
  /** The theme of the whole page (not a preview inside it): it also colours the focus ring. */
  root?: boolean;
  children?: ReactNode;
}

function DocumentFocusRing({ theme }: { theme: Theme }) {
  useDocumentFocusRing(theme);
  useRevealTabbedFocus();
  return null;
}

export function ThemeProvider({ mode = 'dark', palette = DEFAULT_PALETTE, root = false, children }: ThemeProviderProps) {
  const scheme = useResolvedScheme(mode);
  const theme = useMemo(() => createTheme(palette, scheme), [palette, scheme]);
  return (
    <ThemeContext.Provider value={theme}>
      {root ? <DocumentFocusRing theme={theme} /> : null}
      {children}
    </ThemeContext.Provider>
  );
}

export function useTheme(): Theme {
  return useContext(ThemeContext);
}
