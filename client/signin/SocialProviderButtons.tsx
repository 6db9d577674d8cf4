import { useState, type CSSProperties } from 'react';
import { useTranslation } from 'react-i18next';
import { useTheme } from '@/design';

export interface SocialProvider {
  alias: string;
  icon: string;
  label: string;
  accentSlot: number;
}

/** The identity providers offered besides Quillo's own sign-in; the alias is the provider hint. */
export const SOCIAL_PROVIDERS: readonly SocialProvider[] = [
  { alias: 'google', icon: 'google', label: 'Google', accentSlot: 7 },
  { alias: 'apple', icon: 'apple', label: 'Apple', accentSlot: 6 },
  { alias: 'twitter', icon: 'x-twitter', label: 'X', accentSlot: 0 },
];

// The icon set has no brand logos: each provider is drawn as its initial.
const PROVIDER_GLYPH: Readonly<Record<string, string>> = { google: 'G', apple: 'A', 'x-twitter': 'X' };

function ProviderGlyph({ icon, color, size }: { icon: string; color: string; size: number }) {
  const glyph = PROVIDER_GLYPH[icon] ?? '';
  return (
    <span aria-hidden style={{ fontSize: size, fontWeight: 900, color, lineHeight: 1, width: size, textAlign: 'center' }}>
      {glyph}
    </span>
  );
}

export interface SocialProviderButtonsProps {
  disabled: boolean;
  onSelect: (alias: string) => void;
  maxWidth?: number;
  variant?: 'ladder' | 'row';
}

function usePlateStyle(provider: SocialProvider, disabled: boolean) {
  const theme = useTheme();
  const [hovered, setHovered] = useState(false);
  const [pressed, setPressed] = useState(false);
  const accent = theme.accentAt(provider.accentSlot);
  const filled = hovered && !disabled;
  const ink = filled ? accent.ink : theme.colors.ink;
  const style: CSSProperties = {
    border: `2px solid ${accent.fill}`,
    borderRadius: 14,
    background: filled ? accent.fill : theme.colors.background,
    color: ink,
    opacity: disabled ? 0.55 : 1,
    cursor: disabled ? 'default' : 'pointer',
    transform: pressed && !disabled ? 'translateY(5px)' : 'none',
    ...(pressed && !disabled ? {} : theme.plateShadow(theme.shade(accent.fill, 0.6))),
    fontFamily: theme.fonts.base,
  };
  const handlers = {
    onPointerEnter: () => setHovered(true),
    onPointerLeave: () => {
      setHovered(false);
      setPressed(false);
    },
    onPointerDown: () => setPressed(true),
    onPointerUp: () => setPressed(false),
  };
  return { style, ink, handlers };
}

function LadderPlate({ provider, disabled, onSelect }: { provider: SocialProvider; disabled: boolean; onSelect: (alias: string) => void }) {
  const { t } = useTranslation('auth');
  const { style, ink, handlers } = usePlateStyle(provider, disabled);
  return (
    <button
      type="button"
      disabled={disabled}
      onClick={() => onSelect(provider.alias)}
      {...handlers}
      style={{ ...style, width: '82%', display: 'flex', alignItems: 'center', gap: 14, padding: '10px 16px', position: 'relative' }}
    >
      <ProviderGlyph icon={provider.icon} color={ink} size={20} />
      <span style={{ display: 'flex', flexDirection: 'column', alignItems: 'flex-start' }}>
        {/* Block lines, upper-cased by style: the button's name reads "Continue with Google" as the plate shows it. */}
        <span style={{ display: 'block', fontSize: 10, letterSpacing: 1.2, opacity: 0.7, textTransform: 'uppercase' }}>{t('login.continueWith')}</span>
        <span style={{ display: 'block', fontSize: 16, fontWeight: 700 }}>{provider.label}</span>
      </span>
    </button>
  );
}

function SquarePlate({ provider, disabled, onSelect }: { provider: SocialProvider; disabled: boolean; onSelect: (alias: string) => void }) {
  const { style, ink, handlers } = usePlateStyle(provider, disabled);
  return (
    <button
      type="button"
      disabled={disabled}
      aria-label={provider.label}
      onClick={() => onSelect(provider.alias)}
      {...handlers}
      style={{ ...style, width: 54, height: 54, display: 'flex', alignItems: 'center', justifyContent: 'center', padding: 0 }}
    >
      <ProviderGlyph icon={provider.icon} color={ink} size={22} />
    </button>
  );
}

/** The identity-provider buttons: a ladder of plates, or a row of squares. */
export function SocialProviderButtons({ disabled, onSelect, maxWidth, variant = 'ladder' }: SocialProviderButtonsProps) {
  const theme = useTheme();
  const { t } = useTranslation('auth');
  const label = (
    <span
      style={{
        background: theme.colors.background,
        color: theme.colors.inkMuted,
        fontFamily: theme.fonts.base,
        fontSize: 11,
        fontWeight: 700,
        letterSpacing: 1.5,
        padding: '0 10px',
        position: 'relative',
      }}
    >
      {t('login.orContinueWith')}
    </span>
  );

  if (variant === 'row') {
    return (
      <div data-testid="social-providers" data-variant="row" style={{ display: 'flex', flexDirection: 'column', gap: 12 }}>
        {label}
        <div style={{ display: 'flex', gap: 16 }}>
          {SOCIAL_PROVIDERS.map((provider) => (
            <SquarePlate key={provider.alias} provider={provider} disabled={disabled} onSelect={onSelect} />
          ))}
        </div>
      </div>
    );
  }

  return (
    <div
      data-testid="social-providers"
      data-variant="ladder"
      style={{
        position: 'relative',
        width: '100%',
        maxWidth,
        alignSelf: 'center',
        display: 'flex',
        flexDirection: 'column',
        alignItems: 'center',
        gap: 18,
        paddingBottom: 24,
      }}
    >
      <span
        aria-hidden
        style={{
          position: 'absolute',
          top: 0,
          bottom: 24,
          left: 'calc(50% - 1.5px)',
          width: 3,
          background: theme.colors.inkFaint,
          boxShadow: `2px 0 0 ${theme.colors.shadow}`,
        }}
      />
      {label}
      {SOCIAL_PROVIDERS.map((provider) => (
        <LadderPlate key={provider.alias} provider={provider} disabled={disabled} onSelect={onSelect} />
      ))}
    </div>
  );
}
