import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useTheme } from '@/design';
import { copyText } from '@/services';

/**
 * The sign-in page's address, for when no web browser shows it: selectable in a
 * read-only field and copied with one press, so the learner can open it in a browser by hand.
 */
export function UnopenedAddress({ address }: { address: string }) {
  const theme = useTheme();
  const { t } = useTranslation('auth');
  const [copied, setCopied] = useState(false);

  useEffect(() => setCopied(false), [address]);

  return (
    <div style={{ display: 'flex', gap: 8, marginTop: 10 }}>
      <input
        readOnly
        data-testid="sign-in-address"
        aria-label={t('errors.signInAddress')}
        value={address}
        onFocus={(event) => event.currentTarget.select()}
        style={{
          flex: 1,
          minWidth: 0,
          fontFamily: theme.fonts.base,
          fontSize: 12,
          color: theme.colors.ink,
          background: theme.colors.background,
          border: `1px solid ${theme.colors.borderFaint}`,
          borderRadius: 8,
          padding: '6px 8px',
        }}
      />
      <button
        type="button"
        data-testid="sign-in-copy-address"
        onClick={() => void copyText(address).then(setCopied)}
        style={{
          fontFamily: theme.fonts.base,
          fontSize: 12,
          fontWeight: 700,
          color: theme.colors.ink,
          background: theme.colors.background,
          border: `1px solid ${theme.colors.borderFaint}`,
          borderRadius: 8,
          padding: '6px 10px',
          cursor: 'pointer',
        }}
      >
        {copied ? t('errors.addressCopied') : t('errors.copyAddress')}
      </button>
    </div>
  );
}
