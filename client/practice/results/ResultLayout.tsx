// The frame both result screens share: a scrolling column and a footer fixed at the bottom.
import { useLayoutEffect, useRef, type CSSProperties, type ReactNode } from 'react';
import { contentColumnStyle, Icon, useTheme } from '@/design';
import { ActionButtonLabel, actionButtonStyle, bareButton, cardBorderStyle, cardShadowStyle } from '../kit';

export interface ResultLayoutProps {
  heading: string;
  footer: ReactNode;
  bottomRoom: number;
  /**
   * Drawn in place of the exercise that held the keyboard: the keyboard, dropped to the page with
   * the last answer, lands on the heading, which a screen reader reads out, and the next Tab goes
   * on to the actions instead of starting again at the window's buttons.
   */
  takesKeyboard?: boolean;
  children: ReactNode;
}

export function ResultLayout({ heading, footer, bottomRoom, takesKeyboard = false, children }: ResultLayoutProps) {
  const theme = useTheme();
  const headingRef = useRef<HTMLHeadingElement>(null);
  useLayoutEffect(() => {
    const held = document.activeElement;
    if (takesKeyboard && (!held || held === document.body)) headingRef.current?.focus();
    // eslint-disable-next-line react-hooks/exhaustive-deps -- only as the screen appears: later the learner's own moves decide
  }, []);
  return (
    <div data-testid="result-screen" style={{ flex: 1, minHeight: 0, position: 'relative', display: 'flex', flexDirection: 'column', backgroundColor: theme.colors.background }}>
      <div data-scrollbar="hidden" style={{ flex: 1, minHeight: 0, overflowY: 'auto', scrollbarWidth: 'none' }}>
        <div style={{ ...contentColumnStyle, padding: '32px 20px', paddingBottom: bottomRoom, boxSizing: 'border-box', display: 'flex', flexDirection: 'column', gap: 18 }}>
          <h1 ref={headingRef} tabIndex={-1} data-focus-landing style={{ margin: 0, textAlign: 'center', fontFamily: theme.fonts.base, fontSize: 12, fontWeight: 'normal', letterSpacing: 1.5, opacity: 0.6, color: theme.colors.ink, ...theme.emboss() }}>
            {heading}
          </h1>
          {children}
        </div>
      </div>
      <div style={{ ...contentColumnStyle, position: 'absolute', left: 0, right: 0, bottom: 30, padding: '0 20px', boxSizing: 'border-box', display: 'flex', flexDirection: 'column', gap: 18 }}>
        {footer}
      </div>
    </div>
  );
}

export function ResultCard({ children, style }: { children: ReactNode; style?: CSSProperties }) {
  const theme = useTheme();
  return (
    <div style={{ borderRadius: 20, padding: 20, backgroundColor: theme.colors.background, ...cardBorderStyle(theme), ...cardShadowStyle(theme), ...style }}>
      {children}
    </div>
  );
}

export function WideButton({ text, fill, ink, onPress, testId }: { text: string; fill?: string; ink?: string; onPress: () => void; testId?: string }) {
  const theme = useTheme();
  return (
    <button
      type="button"
      data-testid={testId}
      aria-label={text}
      onClick={onPress}
      style={{ ...bareButton, ...actionButtonStyle(theme, fill ?? theme.colors.background), borderRadius: 16, height: 54, width: '100%' }}
    >
      <ActionButtonLabel text={text} color={ink} />
    </button>
  );
}

export const renderSolidIcon = (icon: string, size: number, color: string) => <Icon name={icon} size={size} color={color} solid />;
