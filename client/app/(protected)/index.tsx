import { PlaceholderScreen } from '@/shell';

export default function ProtectedIndexRoute() {
  return <PlaceholderScreen route="(protected)/index" />;
}
