import type { CSSProperties, HTMLAttributes, ReactNode, Ref } from 'react';
import { useTheme } from '../theme/ThemeProvider';
import { useThemeLayout } from '../theme/useThemeLayout';
import { spacing, typography } from '../theme/tokens';
import { useSheetTitleId } from './sheetTitle';

export type SafeAreaEdge = 'top' | 'right' | 'bottom' | 'left';

const safeArea = (edge: SafeAreaEdge) => `env(safe-area-inset-${edge}, 0px)`;

function edgePadding(edges: readonly SafeAreaEdge[], edge: SafeAreaEdge, extra: number): string | number {
  if (!edges.includes(edge)) return extra;
  return extra === 0 ? safeArea(edge) : `calc(${safeArea(edge)} + ${extra}px)`;
}

export interface ScreenProps extends HTMLAttributes<HTMLDivElement> {
  edges?: readonly SafeAreaEdge[];
  withHorizontalPadding?: boolean;
  horizontalPadding?: number;
  withTopSpacing?: boolean;
  topSpacing?: number;
  children?: ReactNode;
}

export function Screen({
  edges = ['top', 'left', 'right'],
  withHorizontalPadding = false,
  horizontalPadding,
  withTopSpacing = false,
  topSpacing,
  style,
  children,
  ...rest
}: ScreenProps) {
  const theme = useTheme();
  const layout = useThemeLayout();
  const side = withHorizontalPadding ? (horizontalPadding ?? layout.pageHorizontalPadding) : 0;
  const top = withTopSpacing ? (topSpacing ?? layout.sectionTopSpacing) : 0;
  return (
    <div
      {...rest}
      style={{
        flex: 1,
        display: 'flex',
        flexDirection: 'column',
        minHeight: 0,
        // No wider than the window gives it: a long unbroken text (a saved word) ends in its
        // ellipsis instead of pushing the screen's right side out of sight.
        minWidth: 0,
        backgroundColor: theme.colors.background,
        paddingTop: edgePadding(edges, 'top', top),
        paddingBottom: edgePadding(edges, 'bottom', 0),
        paddingLeft: edgePadding(edges, 'left', side),
        paddingRight: edgePadding(edges, 'right', side),
        ...style,
      }}
    >
      {children}
    </div>
  );
}

export interface ScreenScrollViewProps extends HTMLAttributes<HTMLDivElement> {
  /** The scrolling element, for screens that scroll it themselves (a guided tour). */
  ref?: Ref<HTMLDivElement>;
  withHorizontalPadding?: boolean;
  /** Room below the content so it clears a phone tab bar. */
  extraBottomPadding?: number;
  showsVerticalScrollIndicator?: boolean;
  contentContainerStyle?: CSSProperties;
  children?: ReactNode;
}

export function ScreenScrollView({
  withHorizontalPadding = false,
  extraBottomPadding = 92,
  showsVerticalScrollIndicator = false,
  contentContainerStyle,
  style,
  children,
  ...rest
}: ScreenScrollViewProps) {
  const layout = useThemeLayout();
  const side = withHorizontalPadding ? layout.pageHorizontalPadding : undefined;
  return (
    <div
      {...rest}
      data-scrollbar={showsVerticalScrollIndicator ? 'visible' : 'hidden'}
      style={{
        flex: 1,
        minHeight: 0,
        overflowY: 'auto',
        overflowX: 'hidden',
        scrollbarWidth: showsVerticalScrollIndicator ? undefined : 'none',
        ...style,
      }}
    >
      <div
        style={{
          paddingBottom: `calc(${safeArea('bottom')} + ${extraBottomPadding}px)`,
          paddingLeft: side,
          paddingRight: side,
          ...contentContainerStyle,
        }}
      >
        {children}
      </div>
    </div>
  );
}

export interface SectionTitleProps {
  title: string;
  locale?: string;
  fontSize?: number;
  showLine?: boolean;
  gapBelow?: number;
  /** This title names the sheet it stands in. */
  sheetTitle?: boolean;
}

export function SectionTitle({
  title,
  locale,
  fontSize = typography.size.caption,
  showLine = true,
  gapBelow = spacing.xl,
  sheetTitle = false,
}: SectionTitleProps) {
  const theme = useTheme();
  const sheetTitleId = useSheetTitleId();
  return (
    <div style={{ display: 'flex', alignItems: 'center', marginBottom: gapBelow }}>
      <span
        id={sheetTitle ? sheetTitleId : undefined}
        role="heading"
        aria-level={2}
        style={{
          fontFamily: theme.fonts.base,
          fontWeight: typography.weight.black,
          letterSpacing: typography.tracking.wider,
          fontSize,
          color: theme.colors.ink,
          whiteSpace: 'nowrap',
          ...theme.emboss(),
        }}
      >
        {title.toLocaleUpperCase(locale)}
      </span>
      {showLine && (
        <div style={{ flex: 1, height: 1, marginLeft: 12, backgroundColor: theme.colors.ink, opacity: 0.3 }} />
      )}
    </div>
  );
}
