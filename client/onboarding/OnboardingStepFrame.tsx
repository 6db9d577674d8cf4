import { useLayoutEffect, useRef, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { CONTENT_MAX_WIDTH, Spinner, useTheme, useThemeLayout } from '@/design';
import { isDesktopShell } from '@/desktop';
import { DESKTOP_CHROME_CLEARANCE } from '@/desktop-window';

export interface OnboardingStepFrameProps {
  stepIndex: number;
  stepCount: number;
  title: string;
  hint: string;
  children: ReactNode;
  receipt: ReactNode;
  canContinue: boolean;
  onBack?: () => void;
  onNext: () => void;
  onSkip?: () => void;
  isBusy: boolean;
  nextLabel?: string;
}

/**
 * A new step takes the keyboard to its heading, which a screen reader reads out, when the keyboard
 * was on the wizard (or had fallen to the page): the button that moved on may be turned off or
 * gone on the new step (Continue with nothing chosen yet, Back on the first step).
 */
function useHeadingOnStepChange(stepIndex: number) {
  const frame = useRef<HTMLDivElement>(null);
  const heading = useRef<HTMLHeadingElement>(null);
  const shownStep = useRef(stepIndex);
  useLayoutEffect(() => {
    if (shownStep.current === stepIndex) return;
    shownStep.current = stepIndex;
    const held = document.activeElement;
    const onWizard = !held || held === document.body || Boolean(frame.current?.contains(held));
    if (onWizard) heading.current?.focus();
  }, [stepIndex]);
  return { frame, heading };
}

/** One step of the wizard: top bar, progress, title and hint over the content, the receipt and the next button. */
export function OnboardingStepFrame(props: OnboardingStepFrameProps) {
  const { stepIndex, stepCount, title, hint, children, receipt, canContinue, onBack, onNext, onSkip, isBusy, nextLabel } = props;
  const { frame, heading: headingRef } = useHeadingOnStepChange(stepIndex);
  const theme = useTheme();
  const { isTablet } = useThemeLayout();
  const { t } = useTranslation('onboarding');
  const { colors } = theme;
  const disabled = !canContinue || isBusy;
  const linkStyle = {
    background: 'none',
    border: 'none',
    padding: '8px 4px',
    color: colors.ink,
    fontFamily: theme.fonts.base,
    fontSize: 14,
    cursor: 'pointer',
  } as const;

  const heading = (
    <div style={{ display: 'flex', flexDirection: 'column', gap: 6, marginBottom: 18 }}>
      <h1 ref={headingRef} tabIndex={-1} data-focus-landing style={{ margin: 0, fontSize: 26, fontWeight: 700, lineHeight: 1.2, color: colors.ink, ...theme.engrave() }}>
        {title}
      </h1>
      <p style={{ margin: 0, fontSize: 14, lineHeight: 1.4, color: colors.inkMuted }}>{hint}</p>
    </div>
  );
  const nextButton = (
    <button
      type="button"
      data-testid="onboarding-next"
      disabled={disabled}
      onClick={onNext}
      style={{
        height: 52,
        flexShrink: 0,
        width: '100%',
        border: 'none',
        borderRadius: 12,
        background: colors.ink,
        color: theme.inkOn(colors.ink),
        fontFamily: theme.fonts.base,
        fontSize: 16,
        fontWeight: 700,
        letterSpacing: 1,
        opacity: disabled ? 0.35 : 1,
        cursor: disabled ? 'default' : 'pointer',
        display: 'flex',
        alignItems: 'center',
        justifyContent: 'center',
        gap: 10,
      }}
    >
      {isBusy ? <Spinner color={theme.inkOn(colors.ink)} size={18} /> : null}
      {nextLabel ?? t('next')}
    </button>
  );
  const scrolling = (content: ReactNode) => (
    <div data-testid="onboarding-step-scroll" style={{ flex: 1, minHeight: 0, overflowY: 'auto', padding: '4px 4px 12px' }}>
      {content}
    </div>
  );

  return (
    <div
      ref={frame}
      data-testid="onboarding-step"
      data-step={stepIndex}
      style={{
        flex: 1,
        minHeight: 0,
        display: 'flex',
        flexDirection: 'column',
        width: '100%',
        maxWidth: isTablet ? undefined : CONTENT_MAX_WIDTH,
        margin: '0 auto',
        boxSizing: 'border-box',
        padding: isTablet ? '12px 40px 24px' : '8px 16px 16px',
        paddingTop: (isDesktopShell() ? DESKTOP_CHROME_CLEARANCE : 0) + (isTablet ? 12 : 8),
        fontFamily: theme.fonts.base,
        color: colors.ink,
      }}
    >
      <div style={{ display: 'grid', gridTemplateColumns: '1fr auto 1fr', alignItems: 'center', minHeight: 40 }}>
        <div>
          {onBack ? (
            <button type="button" onClick={onBack} style={linkStyle}>
              {`← ${t('back')}`}
            </button>
          ) : null}
        </div>
        <span data-testid="onboarding-progress" style={{ fontSize: 13, color: colors.inkMuted }}>
          {t('progress', { current: stepIndex + 1, total: stepCount })}
        </span>
        <div style={{ justifySelf: 'end' }}>
          {onSkip ? (
            <button type="button" onClick={onSkip} disabled={isBusy} style={linkStyle}>
              {`${t('skip')}  →`}
            </button>
          ) : null}
        </div>
      </div>
      <div
        role="progressbar"
        aria-label={title}
        aria-valuemin={1}
        aria-valuemax={stepCount}
        aria-valuenow={stepIndex + 1}
        style={{ height: 3, background: colors.borderFaint, borderRadius: 2, margin: '6px 0 18px', overflow: 'hidden' }}
      >
        <div style={{ height: '100%', width: `${((stepIndex + 1) / stepCount) * 100}%`, background: colors.ink }} />
      </div>
      {isTablet ? (
        <div style={{ flex: 1, minHeight: 0, display: 'flex', gap: 36 }}>
          <div style={{ flex: 1.05, minWidth: 0, display: 'flex', flexDirection: 'column', justifyContent: 'center' }}>{receipt}</div>
          <div style={{ flex: 1, minWidth: 0, display: 'flex', flexDirection: 'column', gap: 12 }}>
            {scrolling(
              <>
                {heading}
                {children}
              </>,
            )}
            {nextButton}
          </div>
        </div>
      ) : (
        <>
          {scrolling(
            <>
              {heading}
              {children}
              <div style={{ marginTop: 20 }}>{receipt}</div>
            </>,
          )}
          {nextButton}
        </>
      )}
    </div>
  );
}
