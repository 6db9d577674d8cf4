import { PlaceholderScreen } from '@/shell';

export default function PairScanRoute() {
  return <PlaceholderScreen route="pair/scan" />;
}
