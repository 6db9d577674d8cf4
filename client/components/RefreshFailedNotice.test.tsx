import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { init } from '@/i18n/runtime';
import { RefreshFailedNotice } from './RefreshFailedNotice';

beforeAll(init);

afterEach(cleanup);

const load = (isRefetchError: boolean) => ({ isRefetchError, refetch: vi.fn() });

describe('RefreshFailedNotice', () => {
  it('keeps an empty polite live region while every refresh succeeded', () => {
    render(<RefreshFailedNotice loads={[load(false), load(false)]} />);
    expect(screen.getByRole('status').textContent).toBe('');
    expect(screen.queryByRole('button')).toBeNull();
  });

  it('says a refresh failed and retries only the loads that failed', async () => {
    const failed = load(true);
    const fine = load(false);
    render(<RefreshFailedNotice loads={[fine, failed]} />);
    fireEvent.click(await screen.findByRole('button', { name: 'Retry' }));
    expect(screen.getByRole('status').textContent).toContain("Couldn't refresh. Showing what was loaded before.");
    expect(failed.refetch).toHaveBeenCalledTimes(1);
    expect(fine.refetch).not.toHaveBeenCalled();
  });
});
