import type { CSSProperties } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { CardLabel, Spinner, useTheme } from '@/design';
import { mainButtonLabelWidth, splitLinkRow } from './linkRow';
import { useMeasuredWidth } from './useMeasuredWidth';
import { UnopenedAddress } from './UnopenedAddress';
import type { SignInCardState } from './useSignInCard';

interface CardTexts {
  eyebrow: string;
  subtitle: string;
  notice: string;
  action: string;
  question: string;
  link: string;
}

function textsFor(form: SignInCardState['form'], t: (key: string) => string): CardTexts {
  if (form === 'login') {
    return {
      eyebrow: t('login.title'),
      subtitle: t('login.subtitle'),
      notice: t('login.providerNotice'),
      action: t('login.action'),
      question: t('login.noAccount'),
      link: t('login.createAccount'),
    };
  }
  return {
    eyebrow: t('register.eyebrow'),
    subtitle: t('register.subtitle'),
    notice: t('register.providerNotice'),
    action: t('register.action'),
    question: t('register.haveAccount'),
    link: t('register.signIn'),
  };
}


interface CardNoticeProps {
  role: 'alert' | 'status';
  testId: string;
  border: string;
  text: string;
  /** The sign-in page's address, offered to copy under the text. */
  address: string | null;
}

/** What the last press led to: a failure, or the address handed to the web browser. */
function CardNotice({ role, testId, border, text, address }: CardNoticeProps) {
  const theme = useTheme();
  return (
    <div
      role={role}
      data-testid={testId}
      style={{
        background: theme.colors.backgroundSunken,
        border: `1px solid ${border}`,
        borderRadius: 12,
        padding: '10px 14px',
        fontSize: 13,
      }}
    >
      {text}
      {address ? <UnopenedAddress address={address} /> : null}
    </div>
  );
}

/** The sign-in or registration card: what happens, the main button and the link to the other page. */
export function SignInCard({ card, maxWidth }: { card: SignInCardState; maxWidth?: number }) {
  const theme = useTheme();
  const { t } = useTranslation('auth');
  const navigate = useNavigate();
  const texts = textsFor(card.form, (key) => t(key));
  const button = useMeasuredWidth<HTMLButtonElement>();
  const row = useMeasuredWidth<HTMLDivElement>();
  const question = texts.question.toUpperCase();
  const shares = row.width === null ? null : splitLinkRow(row.width, question, texts.link);
  const mainFill = card.form === 'login' ? theme.colors.danger : theme.colors.warning;
  const enabledFill = card.disabled ? theme.colors.backgroundSunken : mainFill;
  const mainInk = card.disabled ? theme.colors.inkMuted : theme.inkOn(mainFill);

  const goToOther = () => {
    if (card.form === 'login') void navigate('/register');
    else if (window.history.length > 1) void navigate(-1);
    else void navigate('/login', { replace: true });
  };

  const cardStyle: CSSProperties = {
    width: '100%',
    maxWidth,
    boxSizing: 'border-box',
    background: theme.colors.background,
    border: `1px solid ${theme.colors.borderFaint}`,
    borderRadius: 24,
    padding: 34,
    display: 'flex',
    flexDirection: 'column',
    gap: 16,
    fontFamily: theme.fonts.base,
    color: theme.colors.ink,
    ...theme.cardShadow(theme.colors.shadow, 6),
  };

  return (
    <section data-testid="sign-in-card" data-form={card.form} style={cardStyle}>
      <div style={{ display: 'flex', alignItems: 'center', gap: 12 }}>
        <h1 style={{ margin: 0, fontSize: 14, letterSpacing: 2, fontWeight: 900 }}>{texts.eyebrow.toUpperCase()}</h1>
        <span aria-hidden style={{ flex: 1, height: 1, background: theme.colors.borderFaint }} />
      </div>
      <h2 style={{ margin: 0, fontSize: 18, fontWeight: 700 }}>{texts.subtitle}</h2>
      <p style={{ margin: 0, fontSize: 13, color: theme.colors.inkMuted }}>{texts.notice}</p>
      {card.message ? (
        <CardNotice role="alert" testId="sign-in-error" border={theme.colors.danger} text={card.message} address={card.address} />
      ) : card.launched ? (
        <CardNotice
          role="status"
          testId="sign-in-browser-asked"
          border={theme.colors.borderFaint}
          text={t('browser.asked')}
          address={card.launched}
        />
      ) : null}
      <button
        ref={button.ref}
        type="button"
        data-testid="sign-in-main"
        data-tone={card.disabled ? 'sunken' : card.form === 'login' ? 'danger' : 'warning'}
        aria-label={texts.action}
        aria-busy={card.busy}
        disabled={card.disabled}
        onClick={() => void card.startMain()}
        style={{
          height: 52,
          border: 'none',
          borderRadius: 14,
          background: enabledFill,
          color: mainInk,
          display: 'flex',
          alignItems: 'center',
          justifyContent: 'center',
          gap: 10,
          cursor: card.disabled ? 'default' : 'pointer',
          ...(card.disabled ? {} : theme.plateShadow(theme.shade(mainFill, 0.6))),
        }}
      >
        {card.busy ? <Spinner color={mainInk} accessibilityLabel="busy" /> : null}
        <CardLabel
          text={texts.action}
          color={mainInk}
          fontSize={15}
          align="middle"
          {...(button.width === null ? {} : { width: mainButtonLabelWidth(button.width) })}
        />
      </button>
      <div
        ref={row.ref}
        style={{ display: 'flex', alignItems: 'center', justifyContent: 'center', gap: 6, padding: '0 12px' }}
      >
        <CardLabel text={question} color={theme.colors.inkMuted} {...(shares ? { width: shares.question } : {})} />
        <button
          type="button"
          data-testid="sign-in-switch"
          aria-label={texts.link}
          onClick={goToOther}
          style={{ border: 'none', background: 'transparent', padding: 0, cursor: 'pointer' }}
        >
          <CardLabel text={texts.link} color={theme.colors.ink} {...(shares ? { width: shares.action } : {})} />
        </button>
      </div>
    </section>
  );
}
