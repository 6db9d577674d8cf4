import { useMemo } from 'react';
import { getThemeLayoutMetrics, type ThemeLayoutMetrics } from './layout';
import { useWindowSize } from './useWindowSize';

export function useThemeLayout(): ThemeLayoutMetrics {
  const { width, height } = useWindowSize();
  return useMemo(() => getThemeLayoutMetrics(width, height), [width, height]);
}
