import { useThemeLayout, useWindowSize } from '@/design';

/** The wide two-column layout: a tablet-sized window that is wider than high (the desktop main window). */
export function useLandscapeLayout(): { landscape: boolean; isTablet: boolean } {
  const { isTablet } = useThemeLayout();
  const { width, height } = useWindowSize();
  return { landscape: isTablet && width > height, isTablet };
}
